#include "platform/render/DrawList.h"

#include <cmath>

#include <gtest/gtest.h>

#include "render/RenderTestSupport.h"

namespace dino {
namespace {

using test::Describe;
using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;
using test::PixelAt;

// 100 x 100 pixels showing 10 x 10 units: 10 pixels per unit, world origin at (50, 50).
class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = test::MakeDevice(100, 100);
    ASSERT_TRUE(device);
    camera.orthographicSize = 5.f;
    camera.SetScreenSize(100, 100);
    device->Clear(Color::Black());
    list.BeginCamera(camera);
  }
  void Render() {
    list.Draw(device->Renderer());
    list.Clear();
    device->Present();
  }
  std::unique_ptr<RenderDevice> device;
  OrthoCamera camera;
  DrawList list;
};

TEST_F(DrawListTest, SortKeysDecideWhatIsOnTop) {
  struct Case {
    const char* name;
    SortKey first, second;  // first is submitted first, red; second is green
    float firstCameraDepth, secondCameraDepth;
    Color32 expected;
  };
  const Case cases[] = {
      {"higher sorting layer wins over order", {1, 0, 0}, {0, 9, 0}, 0, 0, kRed},
      {"higher order in layer", {0, 2, 0}, {0, 1, 0}, 0, 0, kRed},
      {"nearer z on equal orders", {0, 0, 0}, {0, 0, 3}, 0, 0, kRed},
      {"farther z drawn first", {0, 0, 5}, {0, 0, 1}, 0, 0, kGreen},
      {"submission order breaks ties", {0, 0, 0}, {0, 0, 0}, 0, 0, kGreen},
      {"camera depth beats sorting layer", {0, 0, 0}, {7, 0, 0}, 1, 0, kRed},
  };
  for (const Case& c : cases) {
    device->Clear(Color::Black());
    OrthoCamera a = camera, b = camera;
    a.depth = c.firstCameraDepth;
    b.depth = c.secondCameraDepth;
    list.BeginCamera(a);
    list.AddRect(c.first, Rect{-2, -2, 3, 3}, Color{1, 0, 0, 1});
    list.BeginCamera(b);
    list.AddRect(c.second, Rect{-1, -1, 3, 3}, Color{0, 1, 0, 1});
    Render();
    EXPECT_EQ(PixelAt(*device, 50, 50), c.expected) << c.name;
    // Outside the overlap each shows its own colour.
    EXPECT_EQ(PixelAt(*device, 35, 35), kRed) << c.name;
    EXPECT_EQ(PixelAt(*device, 65, 65), kGreen) << c.name;
  }
}

TEST_F(DrawListTest, RotationAndFlipMoveTheTexture) {
  SDL_Surface* surface = test::QuadrantSurface();
  auto texture = Texture::FromSurface(device->Renderer(), surface, "quadrants");
  SDL_FreeSurface(surface);
  ASSERT_TRUE(texture);
  struct Case {
    const char* name;
    float rotation;
    bool flipX, flipY;
    Color32 topLeft, topRight, bottomLeft, bottomRight;  // on screen
  };
  const Case cases[] = {
      {"upright", 0, false, false, kRed, kGreen, kBlue, kWhite},
      {"quarter turn counter-clockwise", 90, false, false, kGreen, kWhite, kRed, kBlue},
      {"half turn", 180, false, false, kWhite, kBlue, kGreen, kRed},
      {"flip x", 0, true, false, kGreen, kRed, kWhite, kBlue},
      {"flip y", 0, false, true, kBlue, kWhite, kRed, kGreen},
  };
  for (const Case& c : cases) {
    device->Clear(Color::Black());
    list.BeginCamera(camera);
    Placement p;
    p.position = {0.f, 0.f};
    p.rotation = c.rotation;
    p.flipX = c.flipX;
    p.flipY = c.flipY;
    list.AddQuad({}, texture.get(), {}, {4.f, 4.f}, {0.5f, 0.5f}, p);
    Render();
    EXPECT_EQ(PixelAt(*device, 40, 60), c.topLeft) << c.name << " " << Describe(PixelAt(*device, 40, 60));
    EXPECT_EQ(PixelAt(*device, 60, 60), c.topRight) << c.name;
    EXPECT_EQ(PixelAt(*device, 40, 40), c.bottomLeft) << c.name;
    EXPECT_EQ(PixelAt(*device, 60, 40), c.bottomRight) << c.name;
    EXPECT_EQ(PixelAt(*device, 50, 75), kBlack) << c.name;  // 4 units wide, no bigger
  }
}

SDL_Surface* BigQuadrantSurface(int size) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      bool left = x < size / 2, top = y < size / 2;
      Color32 c = top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
      px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = 255;
    }
  return s;
}

// A quad many screens wide is cut to the screen before drawing; what shows must be the part
// of the picture under the screen, with nothing torn or shifted.
TEST_F(DrawListTest, HugeQuadsShowTheRightPartOfThePicture) {
  SDL_Surface* surface = BigQuadrantSurface(512);
  auto texture = Texture::FromSurface(device->Renderer(), surface, "quadrants");
  SDL_FreeSurface(surface);
  ASSERT_TRUE(texture);
  struct Case {
    const char* name;
    glm::vec2 position;
    bool flipX;
    Color32 topLeft, topRight, bottomLeft, bottomRight;  // screen corners
  };
  const Case cases[] = {
      {"centred: the quadrants meet mid-screen", {0, 0}, false, kRed, kGreen, kBlue, kWhite},
      {"shifted right: only its left half shows", {150, 0}, false, kRed, kRed, kBlue, kBlue},
      {"shifted down-left: only its top right quadrant", {-150, -150}, false, kGreen, kGreen, kGreen, kGreen},
      {"mirrored and shifted right", {150, 0}, true, kGreen, kGreen, kWhite, kWhite},
  };
  for (const Case& c : cases) {
    device->Clear(Color::Black());
    list.BeginCamera(camera);
    Placement p;
    p.position = c.position;
    p.flipX = c.flipX;
    list.AddQuad({}, texture.get(), {}, {400.f, 400.f}, {0.5f, 0.5f}, p);
    Render();
    EXPECT_EQ(PixelAt(*device, 2, 97), c.topLeft) << c.name << " " << Describe(PixelAt(*device, 2, 97));
    EXPECT_EQ(PixelAt(*device, 97, 97), c.topRight) << c.name;
    EXPECT_EQ(PixelAt(*device, 2, 2), c.bottomLeft) << c.name;
    EXPECT_EQ(PixelAt(*device, 97, 2), c.bottomRight) << c.name;
  }

  // Wholly off screen: nothing to draw at all.
  list.BeginCamera(camera);
  Placement away;
  away.position = {500, 0};
  list.AddQuad({}, texture.get(), {}, {400.f, 400.f}, {0.5f, 0.5f}, away);
  EXPECT_EQ(list.ItemCount(), 0u);
  list.Clear();
}

// A page as the UI draws it from an atlas page: a plain picture stretched to 4000 UI units
// and tinted see-through (the mask), and a big picture shrunk onto it (the sheet). SDL's
// software copy crashed on the shrunk one when given from its bottom corner up.
TEST(DrawListPageTest, MaskAndShrunkSheetOfOneAtlasPage) {
  auto device = test::MakeDevice(1280, 720);
  ASSERT_TRUE(device);
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 1642, 2018, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 255, 255, 255, 255));
  auto texture = Texture::FromSurface(device->Renderer(), page, "page");
  SDL_FreeSurface(page);
  ASSERT_TRUE(texture);
  OrthoCamera camera;
  camera.orthographicSize = 360.f;
  camera.SetScreenSize(1280, 720);
  device->Clear(Color::Black());
  DrawList list;
  list.BeginCamera(camera);
  Placement mask;
  mask.color = Color{1.f, 1.f, 1.f, 166.f / 255.f};
  list.AddQuad({}, texture.get(), {1082, 932, 256, 256}, {4000.f, 4000.f}, {0.5f, 0.5f}, mask);
  list.AddQuad({0, 1, 0}, texture.get(), {0, 0, 1440, 930}, {930.f, 600.f}, {0.5f, 0.5f}, Placement{});
  list.Draw(device->Renderer());
  device->Present();
  for (auto [x, y] : {std::pair{1, 1}, {1278, 1}, {1, 718}, {1278, 718}}) {
    Color32 c = PixelAt(*device, x, y);
    EXPECT_NEAR(c.r, 166, 2) << x << "," << y << " " << Describe(c);
  }
  EXPECT_EQ(PixelAt(*device, 640, 360), kWhite);
  EXPECT_EQ(PixelAt(*device, 180, 65), kWhite) << "the sheet's corner";
}

// An 8 x 4 picture in 4 x 2 blocks, coloured like QuadrantSurface: a wide picture shows a
// quarter turn drawn as if its axes were not swapped, which a square one hides.
SDL_Surface* WideQuadrantSurface() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      bool left = x < 4, top = y < 2;
      Color32 c = top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
      px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = 255;
    }
  return s;
}

TEST_F(DrawListTest, WidePictureTurnsByQuartersAndFlips) {
  SDL_Surface* surface = WideQuadrantSurface();
  auto texture = Texture::FromSurface(device->Renderer(), surface, "wide quadrants");
  SDL_FreeSurface(surface);
  ASSERT_TRUE(texture);
  struct Case {
    const char* name;
    float rotation;
    bool flipX, flipY;
    Color32 topLeft, topRight, bottomLeft, bottomRight;  // on screen
  };
  const Case cases[] = {
      {"upright", 0, false, false, kRed, kGreen, kBlue, kWhite},
      {"quarter turn", 90, false, false, kGreen, kWhite, kRed, kBlue},
      {"half turn", 180, false, false, kWhite, kBlue, kGreen, kRed},
      {"three quarters", 270, false, false, kBlue, kRed, kWhite, kGreen},
      {"quarter turn clockwise", -90, false, false, kBlue, kRed, kWhite, kGreen},
      {"one and a quarter turns", 450, false, false, kGreen, kWhite, kRed, kBlue},
      {"flip x", 0, true, false, kGreen, kRed, kWhite, kBlue},
      {"flip y", 0, false, true, kBlue, kWhite, kRed, kGreen},
      {"flip x, quarter turn", 90, true, false, kRed, kBlue, kGreen, kWhite},
      {"flip y, three quarters", 270, false, true, kRed, kBlue, kGreen, kWhite},
      {"flip both, quarter turn", 90, true, true, kBlue, kRed, kWhite, kGreen},
      {"flip x, half turn", 180, true, false, kBlue, kWhite, kRed, kGreen},
  };
  for (const Case& c : cases) {
    device->Clear(Color::Black());
    list.BeginCamera(camera);
    Placement p;
    p.position = {0.5f, -0.5f};
    p.rotation = c.rotation;
    p.flipX = c.flipX;
    p.flipY = c.flipY;
    list.AddQuad({}, texture.get(), {}, {4.f, 2.f}, {0.5f, 0.5f}, p);
    Render();
    // Centre at pixel (55, 45): 40 x 20 pixels upright, 20 x 40 after a quarter turn.
    bool turned = static_cast<int>(std::abs(c.rotation) / 90.f) % 2 == 1;
    int halfW = turned ? 10 : 20, halfH = turned ? 20 : 10;
    int left = 55 - halfW + 2, right = 55 + halfW - 3, bottom = 45 - halfH + 2, top = 45 + halfH - 3;
    EXPECT_EQ(PixelAt(*device, left, top), c.topLeft) << c.name << " " << Describe(PixelAt(*device, left, top));
    EXPECT_EQ(PixelAt(*device, right, top), c.topRight) << c.name << " " << Describe(PixelAt(*device, right, top));
    EXPECT_EQ(PixelAt(*device, left, bottom), c.bottomLeft) << c.name << " " << Describe(PixelAt(*device, left, bottom));
    EXPECT_EQ(PixelAt(*device, right, bottom), c.bottomRight) << c.name << " " << Describe(PixelAt(*device, right, bottom));
    // Just past the short sides nothing is drawn.
    EXPECT_EQ(PixelAt(*device, turned ? 55 - halfW - 3 : 55, turned ? 45 : 45 + halfH + 2), kBlack) << c.name;
    EXPECT_EQ(PixelAt(*device, turned ? 55 + halfW + 2 : 55, turned ? 45 : 45 - halfH - 3), kBlack) << c.name;
  }
}

TEST_F(DrawListTest, PivotScaleAndTintPlaceAndColourTheQuad) {
  auto white = Texture::Solid(device->Renderer(), 1, 1, Color::White());
  ASSERT_TRUE(white);
  Placement p;
  p.position = {1.f, 1.f};
  p.scale = {1.5f, 1.f};
  p.color = Color{1, 0, 0, 0.5f};
  // Pivot at the bottom left: the quad grows right and up from (1, 1).
  list.AddQuad({}, white.get(), {}, {2.f, 2.f}, {0.f, 0.f}, p);
  Render();
  Color32 inside = PixelAt(*device, 75, 65);
  EXPECT_NEAR(inside.r, 128, 2);
  EXPECT_EQ(inside.g, 0);
  EXPECT_EQ(PixelAt(*device, 88, 78).r, inside.r);
  EXPECT_EQ(PixelAt(*device, 55, 65), kBlack);  // left of the pivot
  EXPECT_EQ(PixelAt(*device, 75, 55), kBlack);  // below it
  EXPECT_EQ(PixelAt(*device, 93, 65), kBlack);  // beyond 3 units of width
}

TEST_F(DrawListTest, LinesMeshesAndClipping) {
  // A thick horizontal line through the middle, a vertex-coloured triangle in the top
  // right, and a rect clipped to its left half.
  glm::vec2 line[] = {{-5.f, 0.f}, {5.f, 0.f}};
  list.AddLine({}, line, 1.f, Color{0, 0, 1, 1});
  MeshVertex tri[] = {{{2, 2}, Color{0, 1, 0, 1}}, {{5, 2}, Color{0, 1, 0, 1}}, {{5, 5}, Color{0, 1, 0, 1}}};
  int triIndices[] = {0, 1, 2};
  list.AddMesh({}, nullptr, tri, triIndices);
  list.SetClip(Rect{-5, -5, 3, 10});
  list.AddRect({}, Rect{-5, -5, 6, 3}, Color{1, 0, 0, 1});
  list.SetClip(std::nullopt);
  list.AddRect({}, Rect{-1, 3, 1, 1}, Color{1, 1, 1, 1});
  // Nothing at all may come through an empty clip.
  list.SetClip(Rect{0, 0, 0, 0});
  list.AddRect({}, Rect{-5, -5, 10, 10}, Color{1, 1, 1, 1});
  EXPECT_EQ(list.ItemCount(), 4u);
  Render();

  EXPECT_EQ(PixelAt(*device, 10, 50), kBlue);
  EXPECT_EQ(PixelAt(*device, 90, 50), kBlue);
  EXPECT_EQ(PixelAt(*device, 50, 58), kBlack);  // half a unit above the line's middle
  EXPECT_EQ(PixelAt(*device, 90, 75), kGreen);
  EXPECT_EQ(PixelAt(*device, 75, 90), kBlack);  // the triangle's other side
  EXPECT_EQ(PixelAt(*device, 10, 10), kRed);
  EXPECT_EQ(PixelAt(*device, 40, 10), kBlack);  // clipped away
  EXPECT_EQ(PixelAt(*device, 45, 85), kWhite);
}

TEST_F(DrawListTest, ViewportClipsAndNeighboursShareOneCall) {
  auto white = Texture::Solid(device->Renderer(), 1, 1, Color::White());
  OrthoCamera left = camera;
  left.viewport = {0, 0, 0.5f, 1};
  list.BeginCamera(left);
  Placement p;
  p.color = Color{0, 1, 0, 1};
  for (int i = 0; i < 10; ++i) {
    p.position = {-4.f + i, 0.f};
    list.AddQuad({0, i, 0}, white.get(), {}, {20.f, 0.5f}, {0.5f, 0.5f}, p);
  }
  Render();
  EXPECT_EQ(list.LastBatchCount(), 1u);
  EXPECT_EQ(PixelAt(*device, 25, 50), kGreen);
  EXPECT_EQ(PixelAt(*device, 75, 50), kBlack);  // outside the left viewport
}

}  // namespace
}  // namespace dino
