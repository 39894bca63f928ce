#include "platform/render/TextureLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "render/RenderTestSupport.h"

namespace dino {
namespace {

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::PixelAt;

const std::string kPivotSvg = std::string(DINO_FIXTURE_DIR) + "/render/pivot.svg";

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 200 x 100 pixels showing 20 x 10 units: 10 pixels per unit, world origin at (100, 50).
class TextureLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = test::MakeDevice(200, 100);
    ASSERT_TRUE(device);
    camera.orthographicSize = 5.f;
    camera.SetScreenSize(200, 100);
  }
  void DrawAtOrigin(const Sprite& sprite) {
    device->Clear(Color::Black());
    DrawList list;
    list.BeginCamera(camera);
    list.AddSprite({}, sprite, Placement{});
    list.Draw(device->Renderer());
    device->Present();
  }
  std::unique_ptr<RenderDevice> device;
  OrthoCamera camera;
};

TEST_F(TextureLoaderTest, SvgSidecarPivotAnchorsTheSprite) {
  TextureLoader loader(device->Renderer());
  auto sprite = loader.LoadSprite(kPivotSvg);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture->Width(), 100);
  EXPECT_EQ(sprite->texture->Height(), 50);
  EXPECT_EQ(sprite->pivot, glm::vec2(0.f, 0.f));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 10.f);
  EXPECT_EQ(sprite->WorldSize(), glm::vec2(10.f, 5.f));
  DrawAtOrigin(*sprite);
  // Art spans world (0, 0)..(10, 5): screen x 100..200, y 50..100.
  EXPECT_EQ(PixelAt(*device, 120, 75), kGreen);
  EXPECT_EQ(PixelAt(*device, 180, 75), kBlue);
  EXPECT_EQ(PixelAt(*device, 95, 75), kBlack);
  EXPECT_EQ(PixelAt(*device, 120, 45), kBlack);
}

TEST_F(TextureLoaderTest, MemoryLoadUsesDefaultsOrTheGivenMeta) {
  TextureLoader loader(device->Renderer());
  auto bytes = ReadBytes(kPivotSvg);
  auto centred = loader.LoadSpriteFromMemory(bytes, "pivot");
  ASSERT_TRUE(centred);
  EXPECT_EQ(centred->pivot, glm::vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(centred->pixelsPerUnit, 100.f);
  EXPECT_EQ(centred->WorldSize(), glm::vec2(1.f, 0.5f));

  // The right (blue) half only, hanging from its top centre, art twice as sharp.
  loader.SetSvgScale(2.f);
  auto part = loader.LoadSpriteFromMemory(bytes, "pivot", R"({"rect": [50, 0, 50, 50], "pivot": [0.5, 1], "pixelsPerUnit": 10})");
  ASSERT_TRUE(part);
  EXPECT_EQ(part->texture->Width(), 200);
  EXPECT_EQ(part->rect.x, 100);
  EXPECT_EQ(part->rect.w, 100);
  EXPECT_EQ(part->WorldSize(), glm::vec2(5.f, 5.f));
  DrawAtOrigin(*part);
  // Spans world x -2.5..2.5, y -5..0: screen x 75..125, y 0..50.
  EXPECT_EQ(PixelAt(*device, 80, 25), kBlue);
  EXPECT_EQ(PixelAt(*device, 120, 25), kBlue);
  EXPECT_EQ(PixelAt(*device, 100, 60), kBlack);
  EXPECT_EQ(PixelAt(*device, 70, 25), kBlack);
}

TEST_F(TextureLoaderTest, PngFilesLoadWithTheirAlpha) {
  // Write a 4 x 2 PNG: left half opaque red, right half fully transparent.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      auto* px = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      px[0] = 255, px[1] = 0, px[2] = 0, px[3] = x < 2 ? 255 : 0;
    }
  auto path = std::filesystem::temp_directory_path() / "dino_render_half.png";
  ASSERT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0);
  SDL_FreeSurface(surface);

  TextureLoader loader(device->Renderer());
  auto sprite = loader.LoadSprite(path.string());
  std::filesystem::remove(path);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture->Width(), 4);
  sprite->pixelsPerUnit = 0.5f;  // 8 x 4 units
  DrawAtOrigin(*sprite);
  EXPECT_EQ(PixelAt(*device, 80, 50), kRed);
  EXPECT_EQ(PixelAt(*device, 120, 50), kBlack);  // transparent half
}

TEST_F(TextureLoaderTest, BadInputIsRefusedWithAReason) {
  test::RenderLogCapture capture;
  TextureLoader loader(device->Renderer());
  auto bytes = ReadBytes(kPivotSvg);
  struct Case {
    const char* meta;
    const char* reason;
  };
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {R"({"pixelsPerUnit": 0})", "pixelsPerUnit"},
      {R"({"pivot": "middle"})", "pivot"},
      {R"({"rect": [0, 0, 200, 10]})", "outside"},
      {R"({"rect": [0, 0, 0, 10]})", "positive size"},
      {R"({"pivots": [0, 0]})", "unknown field"},
  };
  for (const Case& c : cases) {
    capture.lines.clear();
    EXPECT_FALSE(loader.LoadSpriteFromMemory(bytes, "art/pivot", c.meta)) << c.meta;
    EXPECT_TRUE(capture.Contains(c.reason) && capture.Contains("art/pivot")) << c.meta;
  }
  const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(loader.LoadTextureFromMemory(garbage, "junk"), nullptr);
  EXPECT_TRUE(capture.Contains("neither PNG nor SVG"));
  EXPECT_FALSE(loader.LoadSprite("/no/such/file.svg"));
  EXPECT_TRUE(capture.Contains("cannot open"));
}

TEST_F(TextureLoaderTest, TexturesFromDecodedSurfacesAndSolids) {
  TextureLoader loader(device->Renderer());
  SDL_Surface* surface = test::QuadrantSurface();
  auto texture = loader.TextureFromSurface(surface, "picture");
  SDL_FreeSurface(surface);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_EQ(texture->Name(), "picture");
  auto solid = Texture::Solid(device->Renderer(), 1, 1, Color::White());
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->Width(), 1);
  test::RenderLogCapture capture;
  EXPECT_EQ(loader.TextureFromSurface(nullptr, "none"), nullptr);
  EXPECT_FALSE(capture.lines.empty());
}

}  // namespace
}  // namespace dino
