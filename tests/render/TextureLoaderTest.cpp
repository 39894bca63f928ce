/*
 * Turns SVG, PNG and atlas page data into textures and sprites, draws them at the world origin and
 * checks the pixels that come out. Sprite metadata may come from a sidecar file, a JSON string or
 * an atlas index, and the tests follow it into pivot, rect and world size. Bad input must give a
 * null result and a log line with its reason, so captures are set up before the failing call. Page
 * files are the exception in timing: they are decoded in the background, and damage shows when the
 * texture handle is asked for. Released page textures go into a pool for reuse.
 */
#include "platform/render/TextureLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/assets/FileBytes.h"
#include "platform/object/WorkerPool.h"
#include "platform/render/AtlasPage.h"
#include "platform/render/DrawList.h"
#include "platform/render/TexturePool.h"
#include "render/RenderTestSupport.h"
#include "support/TempFolder.h"

namespace dino {
namespace {

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::PixelAt;

// Art of 100 x 50 pixels, green on the left half and blue on the right, with a metadata file
// beside it.
const std::string kPivotSvg = std::string(DINO_FIXTURE_DIR) + "/render/pivot.svg";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, so the load that follows is what fails.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 200 x 100 pixels showing 20 x 10 units: 10 pixels per unit, world origin at (100, 50).
class TextureLoaderTest : public ::testing::Test {
 protected:
  // The orthographic size is half the view height, so 5 gives 10 units over 100 pixels. Camera and
  // device must agree on 200 x 100, or the pixel positions in the tests no longer hold.
  void SetUp() override {
    device = test::MakeDevice(200, 100);
    ASSERT_TRUE(device);
    camera.orthographicSize = 5.f;
    camera.SetScreenSize(200, 100);
  }
  // Clearing first means that the pixels read afterwards come from this sprite or the black
  // background, even when a test draws several times. The default Placement puts the pivot at the
  // origin, pixel (100, 50).
  void DrawAtOrigin(const Sprite& sprite) {
    device->Clear(Color::Black());
    DrawList list;
    list.BeginCamera(camera);
    list.AddSprite({}, sprite, Placement{});
    list.Draw(device->Renderer());
    device->Present();
  }
  // The loaders and sprites are locals of the test bodies, so they are gone before this member is
  // destroyed and their textures do not outlive its renderer.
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
  // Size in units is pixels divided by pixelsPerUnit: 100 / 10 by 50 / 10.
  EXPECT_EQ(sprite->WorldSize(), glm::vec2(10.f, 5.f));
  DrawAtOrigin(*sprite);
  // Art spans world (0, 0)..(10, 5): screen x 100..200, y 50..100.
  EXPECT_EQ(PixelAt(*device, 120, 75), kGreen);
  EXPECT_EQ(PixelAt(*device, 180, 75), kBlue);
  // x 95 is left of the sprite's edge at 100 and y 45 is below its edge at 50, so the bottom-left
  // corner really sits on the origin.
  EXPECT_EQ(PixelAt(*device, 95, 75), kBlack);
  EXPECT_EQ(PixelAt(*device, 120, 45), kBlack);
}

TEST_F(TextureLoaderTest, MemoryLoadUsesDefaultsOrTheGivenMeta) {
  TextureLoader loader(device->Renderer());
  auto bytes = ReadBytes(kPivotSvg);
  auto centred = loader.LoadSpriteFromMemory(bytes, "pivot");
  ASSERT_TRUE(centred);
  // Bytes carry no sidecar, so the defaults apply: centre pivot and 100 pixels per unit, which
  // makes 100 x 50 pixels 1 x 0.5 units.
  EXPECT_EQ(centred->pivot, glm::vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(centred->pixelsPerUnit, 100.f);
  EXPECT_EQ(centred->WorldSize(), glm::vec2(1.f, 0.5f));

  // The right (blue) half only, hanging from its top centre, art twice as sharp.
  loader.SetSvgScale(2.f);
  // The metadata is written in unscaled art pixels. At scale 2 the texture is 200 wide and the
  // rect x and width go from 50 to 100, while the size in the world stays 50 / 10 = 5 units.
  // Sharper art must not grow on the screen.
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
  // y 60 is above the pivot at the top edge, and x 70 is left of the edge at 75.
  EXPECT_EQ(PixelAt(*device, 100, 60), kBlack);
  EXPECT_EQ(PixelAt(*device, 70, 25), kBlack);
}

TEST_F(TextureLoaderTest, PngFilesLoadWithTheirAlpha) {
  // Write a 4 x 2 PNG: left half opaque red, right half fully transparent.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      // Rows are stepped by pitch, not by width * 4, because SDL may pad them.
      auto* px = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
      px[0] = 255, px[1] = 0, px[2] = 0, px[3] = x < 2 ? 255 : 0;
    }
  auto path = std::filesystem::temp_directory_path() / "dino_render_half.png";
  ASSERT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0);
  SDL_FreeSurface(surface);

  TextureLoader loader(device->Renderer());
  auto sprite = loader.LoadSprite(path.string());
  // The file is no longer needed once LoadSprite has returned, and removing it here cleans up even
  // if a later assertion ends the test.
  std::filesystem::remove(path);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture->Width(), 4);
  sprite->pixelsPerUnit = 0.5f;  // 8 x 4 units
  DrawAtOrigin(*sprite);
  // The 8 units cover pixels 60 to 140, with the art's middle at 100, so x 80 is in the opaque
  // half and 120 in the transparent one.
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
  // Each entry breaks one rule of the metadata and names a fragment of the reason to be logged.
  // The art is 100 pixels wide, so a rect 200 wide falls outside it, and the misspelt pivots shows
  // that unknown fields are refused, not ignored.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {R"({"pixelsPerUnit": 0})", "pixelsPerUnit"},
      {R"({"pivot": "middle"})", "pivot"},
      {R"({"rect": [0, 0, 200, 10]})", "outside"},
      {R"({"rect": [0, 0, 0, 10]})", "positive size"},
      {R"({"pivots": [0, 0]})", "unknown field"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a line logged for an earlier one cannot satisfy the check.
    capture.lines.clear();
    EXPECT_FALSE(loader.LoadSpriteFromMemory(bytes, "art/pivot", c.meta)) << c.meta;
    // The line has to name the art as well as the reason, or whoever reads the log cannot find the
    // file.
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
  // The texture has its own copy of the pixels, so the caller keeps ownership of the surface and
  // frees it right after the call.
  SDL_FreeSurface(surface);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_EQ(texture->Name(), "picture");
  auto solid = Texture::Solid(device->Renderer(), 1, 1, Color::White());
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->Width(), 1);
  test::RenderLogCapture capture;
  // A null surface gives a null texture and something in the log.
  EXPECT_EQ(loader.TextureFromSurface(nullptr, "none"), nullptr);
  EXPECT_FALSE(capture.lines.empty());
}

const std::string kVanSvg = std::string(DINO_FIXTURE_DIR) + "/art/Cars/van.svg";

TEST_F(TextureLoaderTest, SvgFilesDrawTheShapesTheyUseFromLibraries) {
  TextureLoader loader(device->Renderer());
  auto van = loader.LoadSprite(kVanSvg);
  ASSERT_TRUE(van);
  EXPECT_EQ(van->pivot, glm::vec2(0.5f, 0.f));  // from van.meta.json
  van->pixelsPerUnit = 10.f;                     // one art pixel a screen pixel
  DrawAtOrigin(*van);
  // Spans pixels x 70..130, y 50..70 (y up): art pixel (x, y) is at (70 + x, 70 - y).
  EXPECT_EQ(PixelAt(*device, 80, 60), kRed);    // <use href>
  EXPECT_EQ(PixelAt(*device, 120, 60), kRed);   // <use xlink:href>
  EXPECT_EQ(PixelAt(*device, 100, 60), kBlue);  // a library in a folder below
  // This is art pixel (22, 2): inside the picture's bounds, but no shape covers it.
  EXPECT_EQ(PixelAt(*device, 92, 68), kBlack);

  // From memory there is no folder to find libraries in: the picture draws without them.
  auto loose = loader.LoadSpriteFromMemory(ReadBytes(kVanSvg), "van");
  ASSERT_TRUE(loose);
  // The sidecar is not found from memory either, so scale and pivot are set by hand to the values
  // used above. Black at (80, 60) then means a shape that is not there, not a picture that moved.
  loose->pixelsPerUnit = 10.f;
  loose->pivot = {0.5f, 0.f};
  DrawAtOrigin(*loose);
  EXPECT_EQ(PixelAt(*device, 80, 60), kBlack);
}

TEST_F(TextureLoaderTest, SvgOverTheSideCapOrWithoutSizeIsRefusedBeforeDrawing) {
  // The cap applies to the scaled size: 3000 passes by itself, but at scale 2 it is 6000. The size
  // may also come from the viewBox alone, while percentages give none. 60000 x 60000 RGBA pixels
  // would take 14.4 GB, so the refusal has to come before any memory is set aside for drawing.
  const struct {
    const char* svg;
    float scale;
    const char* reason;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="60000" height="60000"/>)", 1.f, "60000 x 60000 px"},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60000 60000"/>)", 1.f, "over the 4096 px side cap"},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="3000" height="10"/>)", 2.f, "6000 x 20 px at scale 2"},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%"/>)", 1.f, "has no size"},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect)", 1.f, "cannot be read"},
  };
  TextureLoader loader(device->Renderer());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.svg);
    test::RenderLogCapture capture;
    loader.SetSvgScale(c.scale);
    const std::string_view text = c.svg;
    // The span only views the literal's bytes, and the length leaves out the terminating zero.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    EXPECT_FALSE(loader.LoadSpriteFromMemory(bytes, "art/huge"));
    // Exactly one line: a refusal is not reported again by the layers above it.
    ASSERT_EQ(capture.lines.size(), 1u) << ::testing::PrintToString(capture.lines);
    EXPECT_TRUE(capture.Contains(c.reason) && capture.Contains("art/huge")) << capture.lines[0];
  }
  // At the cap itself it still draws.
  loader.SetSvgScale(1.f);
  const std::string_view edge = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4096" height="1"/>)";
  auto sprite = loader.LoadSpriteFromMemory({reinterpret_cast<const uint8_t*>(edge.data()), edge.size()}, "edge");
  ASSERT_TRUE(sprite);
  // The cap is inclusive: 4096 loads.
  EXPECT_EQ(sprite->texture->Width(), 4096);
}

// An 8 x 4 page (or wider): a left red and a right blue half, or the other way round.
std::vector<uint8_t> SmallPage(bool redLeft = true, int width = 8) {
  RgbaImage image(width, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image.Row(y) + x * 4;
      // Comparing the two flags swaps the halves when redLeft is false. With width 8, x 5 is not
      // in the left half, and false == false makes it red.
      const bool red = (x < width / 2) == redLeft;
      p[0] = red ? 255 : 0, p[1] = 0, p[2] = red ? 0 : 255, p[3] = 255;
    }
  return AtlasPage::Encode(image);
}

// Writes the value with its lowest byte first, as the page header stores its numbers: 4096 becomes
// the bytes 0, 16, 0, 0. There is no bounds check, so at + 4 must not pass the end of the vector.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST_F(TextureLoaderTest, PagesLoadAndDamagedOnesFailWithOneErrorLine) {
  TextureLoader loader(device->Renderer());
  const std::vector<uint8_t> good = SmallPage();
  auto texture = loader.LoadTextureFromMemory(good, "page");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 8);
  EXPECT_EQ(texture->Height(), 4);
  Sprite whole{texture, {0, 0, 8, 4}, {0.5f, 0.5f}, 0.4f};  // 20 x 10 units: the whole view
  DrawAtOrigin(whole);
  // The page fills the view, so x 50 is the middle of the left half and x 150 of the right.
  EXPECT_EQ(PixelAt(*device, 50, 50), kRed);
  EXPECT_EQ(PixelAt(*device, 150, 50), kBlue);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<Case> cases;
  // Starts from a fresh copy of the good page each time, so every case has just its own damage.
  // The reason is the part of the log line that tells which check caught it.
  auto damaged = [&](const char* what, const char* reason, auto change) {
    std::vector<uint8_t> bytes = good;
    change(bytes);
    cases.push_back({what, std::move(bytes), reason});
  };
  // The small page is one band: 24 header bytes, its size word, then its LZ4 data.
  damaged("truncated data", "claims", [](auto& b) { b.resize(b.size() - 3); });
  // 12 bytes are fewer than the 24 of the header, so no field may be relied on.
  damaged("truncated header", "no page header", [](auto& b) { b.resize(12); });
  damaged("extra bytes", "claims", [](auto& b) { b.push_back(0); });
  // The fill starts at byte 28, after the header and the size word. Those stay valid, and the
  // fault is found while unpacking.
  damaged("scrambled data", "damaged", [](auto& b) { std::fill(b.begin() + 28, b.end(), 0xff); });
  // The numbers at 12 and 16 are the height and the rows in a band. Setting both to 8 keeps a
  // single band but claims 8 * 8 * 4 = 256 bytes, while the data unpacks to 8 * 4 * 4 = 128.
  damaged("header claims more pixels", "damaged", [](auto& b) { PutU32(b, 12, 8), PutU32(b, 16, 8); });
  // The opposite case: two rows claim 64 bytes and the data holds 128, more than the output has
  // room for.
  damaged("header claims fewer pixels", "damaged", [](auto& b) { PutU32(b, 12, 2), PutU32(b, 16, 2); });
  damaged("header claims a huge page", "cannot hold",
          [](auto& b) { PutU32(b, 8, 4096), PutU32(b, 12, 4096), PutU32(b, 16, 4096); });
  // One row to a band turns the 4 rows into 4 bands, which need 4 size words where the page has
  // one.
  damaged("more bands than the header holds", "claims", [](auto& b) { PutU32(b, 16, 1); });
  damaged("band past the end", "past the end", [](auto& b) { PutU32(b, 24, 1000); });
  // The band now claims 2 bytes, which leaves the rest of the data belonging to no band.
  damaged("band sizes short of the data", "do not add up", [](auto& b) { PutU32(b, 24, 2); });
  // Zero rows in a band would make the number of bands a division by zero, so it is refused by a
  // check of its own.
  damaged("bands of no rows", "bands of 0 rows", [](auto& b) { PutU32(b, 16, 0); });
  damaged("side over the cap", "sides must be 1 to 4096", [](auto& b) { PutU32(b, 8, 4097); });
  // The lower bound counts too: a height of 0 is refused with the same message as a width of 4097.
  damaged("no pixels", "sides must be 1 to 4096", [](auto& b) { PutU32(b, 12, 0); });
  damaged("another version", "version 2", [](auto& b) { PutU32(b, 4, 2); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::RenderLogCapture capture;
    EXPECT_EQ(loader.LoadTextureFromMemory(c.bytes, "art/page"), nullptr);
    ASSERT_EQ(capture.lines.size(), 1u) << ::testing::PrintToString(capture.lines);
    EXPECT_TRUE(capture.Contains(c.reason) && capture.Contains("art/page")) << capture.lines[0];
  }
}

TEST_F(TextureLoaderTest, PackedSpritesOfOnePageShareItsTexture) {
  TextureLoader loader(device->Renderer());
  const std::vector<uint8_t> page = SmallPage();
  // Blue leaves out pivot and pixelsPerUnit, so it gets the centre and 100, the same defaults as a
  // sprite loaded from memory.
  const std::string index = R"({"format": 1, "page": "p.page", "size": [8, 4], "sprites": {
      "Textures/red": {"rect": [0, 0, 4, 4], "pivot": [0, 0], "pixelsPerUnit": 2},
      "Textures/blue": {"rect": [4, 0, 4, 4]}}})";
  auto red = loader.LoadPackedSprite(page, index, "Textures/red", "bundle:p");
  auto blue = loader.LoadPackedSprite(page, index, "Textures/blue", "bundle:p");
  ASSERT_TRUE(red && blue);
  // The same texture object, not two equal ones: both calls gave the same page under the same
  // name.
  EXPECT_EQ(red->texture, blue->texture);
  EXPECT_EQ(red->WorldSize(), glm::vec2(2.f, 2.f));
  EXPECT_EQ(red->pivot, glm::vec2(0.f, 0.f));
  EXPECT_EQ(blue->rect.x, 4);
  EXPECT_FLOAT_EQ(blue->pixelsPerUnit, 100.f);
  blue->pixelsPerUnit = 0.4f;  // 10 x 10 units, centred
  DrawAtOrigin(*blue);
  EXPECT_EQ(PixelAt(*device, 100, 50), kBlue);
  // Blue covers 10 units around the origin, pixels 50 to 150, so x 40 is outside. Red there would
  // mean that the rect was ignored and the whole page drawn.
  EXPECT_EQ(PixelAt(*device, 40, 50), kBlack);

  // The page bytes are good in every case, so the fault lies in the index or in the name asked
  // for. The rect at x 6 with width 4 ends at 10, past the page's 8, and the last case is a valid
  // index without the wanted sprite.
  const struct {
    const char* index;
    const char* sprite;
    const char* reason;
  } bad[] = {
      {"{}", "Textures/red", "format must be 1"},
      {R"({"format": 1, "page": "../p.page", "size": [8, 4], "sprites": {}})", "Textures/red", "beside the index"},
      {R"({"format": 1, "page": "p.page", "size": [8, 4], "sprites": {"a": {"rect": [6, 0, 4, 4]}}})", "a", "outside"},
      {R"({"format": 1, "page": "p.page", "size": [8, 4], "sprites": {"a": {"rect": [0, 0, 4, 4], "pixelsPerUnit": 0}}})",
       "a", "pixelsPerUnit"},
      {index.c_str(), "Textures/green", "holds no sprite 'Textures/green'"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.index);
    test::RenderLogCapture capture;
    // The name is made from the index text, so a bad case does not share the name bundle:p under
    // which the good index was loaded.
    EXPECT_FALSE(loader.LoadPackedSprite(page, c.index, c.sprite, std::string("bundle:") + c.index));
    ASSERT_EQ(capture.lines.size(), 1u) << ::testing::PrintToString(capture.lines);
    EXPECT_TRUE(capture.Contains(c.reason)) << capture.lines[0];
  }
}

// Page files decode in the background; the texture is whole when first drawn. A released
// page texture is kept for the next page of its size, which draws its own pixels.
TEST_F(TextureLoaderTest, PageFilesDecodeInTheBackgroundAndReuseReleasedTexturesOfTheirSize) {
  test::TempFolder folder("pages");
  auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string file = (folder.Path() / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed to a loader.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return file;
  };
  const std::string redLeft = write("a.page", SmallPage(true)), blueLeft = write("b.page", SmallPage(false));
  const std::string wide = write("c.page", SmallPage(true, 16));
  std::vector<uint8_t> scrambled = SmallPage();
  // The header and size word are left whole, so LoadPage accepts the file and the damage is met
  // later, in the decode.
  std::fill(scrambled.begin() + 28, scrambled.end(), 0xff);
  const std::string damaged = write("d.page", scrambled);
  auto drawnLeftAndRight = [&](const std::shared_ptr<Texture>& page) {
    // Width / 20 pixels per unit stretches a page of any width over the 20 units of the view: 16 /
    // 20 = 0.8, and 16 / 0.8 = 20. The height is then 4 / 0.8 = 5 units, which still covers the
    // row at y 50.
    DrawAtOrigin(Sprite{page, {0, 0, page->Width(), 4}, {0.5f, 0.5f}, page->Width() / 20.f});
    return std::pair{PixelAt(*device, 50, 50), PixelAt(*device, 150, 50)};
  };

  auto loader = std::make_shared<TextureLoader>(device->Renderer());
  test::RenderLogCapture capture;
  auto first = loader->LoadPage(redLeft);
  ASSERT_TRUE(first);
  EXPECT_EQ(drawnLeftAndRight(first), std::pair(kRed, kBlue));
  // Kept for comparing addresses after the texture has been released; it is not used to draw.
  SDL_Texture* handle = first->Handle();
  // Dropping the last reference is what makes the texture available to the next page.
  first.reset();

  auto second = loader->LoadPage(blueLeft);
  ASSERT_TRUE(second);
  // The same SDL texture came back for another 8 x 4 page. The swapped colours drawn next show
  // that none of the first page's pixels are left in it.
  EXPECT_EQ(second->Handle(), handle);
  EXPECT_EQ(drawnLeftAndRight(second), std::pair(kBlue, kRed));
  auto other = loader->LoadPage(wide);  // another size: a texture of its own
  ASSERT_TRUE(other);
  EXPECT_NE(other->Handle(), handle);
  EXPECT_EQ(drawnLeftAndRight(other), std::pair(kRed, kBlue));
  EXPECT_TRUE(capture.lines.empty()) << ::testing::PrintToString(capture.lines);

  // A damaged band shows when the pixels are needed: one error line, and nothing to draw.
  auto broken = loader->LoadPage(damaged);
  ASSERT_TRUE(broken);
  // Asking for the handle waits for the decode and learns its result. The page object itself is
  // not null, because its header was fine.
  EXPECT_EQ(broken->Handle(), nullptr);
  ASSERT_EQ(capture.lines.size(), 1u) << ::testing::PrintToString(capture.lines);
  EXPECT_TRUE(capture.Contains("damaged") && capture.Contains("d.page")) << capture.lines[0];

  // A file cut short after its header was read is damaged, not read past its end.
  std::vector<uint8_t> big = SmallPage(true, 256);
  const std::string shrinking = write("e.page", big);
  auto opened = OpenedFile::Open(shrinking, 1 << 20);
  ASSERT_TRUE(opened);
  // The header is checked against the full size, taken while the file was still whole. Cutting 10
  // bytes off afterwards makes the file shorter than the size that was checked.
  auto header = AtlasPage::ReadHeader(big, opened->Size(), shrinking);
  ASSERT_TRUE(header);
  std::filesystem::resize_file(shrinking, big.size() - 10);
  // The decode writes straight into this buffer, so it is sized from the header and has to live
  // until the decode has finished.
  std::vector<uint8_t> pixels(header->PixelBytes());
  WorkerPool workers(2);
  // StartDecodeFile hands back a function, and the second pair of brackets calls it at once to get
  // the result. The shortened file must give false.
  EXPECT_FALSE(AtlasPage::StartDecodeFile(opened, *header, pixels.data(), shrinking, workers)());
  ASSERT_EQ(capture.lines.size(), 2u) << ::testing::PrintToString(capture.lines);
  EXPECT_TRUE(capture.Contains("e.page' is damaged")) << capture.lines[1];
  // Takes off the e.page line, so the count is back to one and the last check can show that
  // nothing more was logged.
  capture.lines.pop_back();

  // A page still decoding when its loader goes is finished all the same, and one nobody
  // draws is let go of without waiting to be drawn.
  auto orphan = loader->LoadPage(redLeft);
  auto unseen = loader->LoadPage(wide);
  // Letting unseen go without drawing it must neither hang nor log, even if its decode is still
  // under way.
  second.reset(), other.reset(), unseen.reset();
  loader.reset();
  ASSERT_TRUE(orphan);
  // The page outlives the loader that started it, so its decode must not depend on the loader
  // still being there.
  EXPECT_EQ(drawnLeftAndRight(orphan), std::pair(kRed, kBlue));
  EXPECT_EQ(capture.lines.size(), 1u);
}

TEST_F(TextureLoaderTest, TexturePoolKeepsAFewTexturesWithinItsBudget) {
  TexturePool pool;
  auto make = [&](int w, int h) {
    return SDL_CreateTexture(device->Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
  };
  std::vector<SDL_Texture*> given;
  // The loop runs one past the limit, so giving them all back pushes one texture out.
  for (size_t i = 0; i <= TexturePool::kMaxTextures; ++i) given.push_back(make(8, 4));
  for (SDL_Texture* t : given) pool.Give(t);
  EXPECT_EQ(pool.Count(), TexturePool::kMaxTextures);  // the oldest went
  // Size and access mode must both match. 4 x 8 has as many pixels as 8 x 4, but it is refused as
  // well.
  EXPECT_EQ(pool.Take(8, 4, SDL_TEXTUREACCESS_STATIC), nullptr);
  EXPECT_EQ(pool.Take(4, 8, SDL_TEXTUREACCESS_STREAMING), nullptr);
  SDL_Texture* back = pool.Take(8, 4, SDL_TEXTUREACCESS_STREAMING);
  // given[0] was pushed out as the oldest, so the next oldest is the first match. Its handle must
  // not be used any more.
  EXPECT_EQ(back, given[1]);
  EXPECT_EQ(pool.Count(), TexturePool::kMaxTextures - 1);
  // Take hands ownership to the caller, so the pool will not destroy this one.
  SDL_DestroyTexture(back);

  TexturePool faded;  // a texture comes back as new, whatever was done to it
  SDL_Texture* dim = make(8, 4);
  SDL_SetTextureAlphaMod(dim, 10);
  SDL_SetTextureBlendMode(dim, SDL_BLENDMODE_ADD);
  faded.Give(dim);
  Uint8 alpha = 0;
  SDL_BlendMode blend{};
  // Take sets the alpha and blend mode back to 255 and normal blending. Without that, the next
  // page in this texture would come out faint and added to what lies under it.
  ASSERT_EQ(faded.Take(8, 4, SDL_TEXTUREACCESS_STREAMING), dim);
  SDL_GetTextureAlphaMod(dim, &alpha);
  SDL_GetTextureBlendMode(dim, &blend);
  EXPECT_EQ(alpha, 255);
  EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
  SDL_DestroyTexture(dim);
  // Past the byte budget nothing is kept: 3000 x 3000 RGBA is over 32 MB.
  pool.Give(make(3000, 3000));
  // The pool still holds the small textures or fewer; what counts is that the total stays within
  // the budget and that the large one cannot be taken back.
  EXPECT_LE(pool.Bytes(), TexturePool::kMaxBytes);
  EXPECT_EQ(pool.Take(3000, 3000, SDL_TEXTUREACCESS_STREAMING), nullptr);
}

}  // namespace
}  // namespace dino
