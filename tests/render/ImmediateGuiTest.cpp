#include "platform/render/ImmediateGui.h"

#include <gtest/gtest.h>

#include "render/RenderTestSupport.h"

namespace dino {
namespace {

using test::kBlack;
using test::PixelAt;

// A 200 x 100 screen. GUI rects have their origin at the top left; ReadPixel at the bottom left.
class ImmediateGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = test::MakeDevice(200, 100);
    ASSERT_TRUE(device);
    font = Font::OpenDefault();
    ASSERT_TRUE(font);
    cache = std::make_unique<TextCache>(device->Renderer(), *font);
    gui = std::make_unique<ImmediateGui>(*cache);
    device->Clear(Color::Black());
  }
  // Pixel at GUI coordinates.
  Color32 GuiPixel(int x, int y) { return PixelAt(*device, x, 99 - y); }

  static PointerState Tap(glm::vec2 press, glm::vec2 release) {
    PointerState p;
    p.position = release;
    p.pressPosition = press;
    p.released = true;
    return p;
  }

  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<Font> font;
  std::unique_ptr<TextCache> cache;
  std::unique_ptr<ImmediateGui> gui;
};

TEST_F(ImmediateGuiTest, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
  const Rect button{130, 30, 50, 50};
  PointerState hover;
  hover.position = {150, 50};
  PointerState held = hover;
  held.down = true;
  held.pressPosition = hover.position;
  struct Case {
    const char* name;
    PointerState pointer;
    bool clicked;
  };
  const Case cases[] = {
      {"tap inside", Tap({150, 50}, {150, 50}), true},
      {"pressed outside, released inside", Tap({10, 10}, {150, 50}), false},
      {"pressed inside, released outside", Tap({150, 50}, {10, 10}), false},
      {"only hovering", hover, false},
      {"still held", held, false},
      {"tap just past the edge", Tap({180, 50}, {180, 50}), false},
  };
  for (const Case& c : cases) {
    gui->Begin(200, 100, c.pointer);
    EXPECT_EQ(gui->Button(button, "Clear"), c.clicked) << c.name;
    gui->End(device->Renderer());
  }
}

TEST_F(ImmediateGuiTest, FullScreenTextureTintFades) {
  auto white = Texture::Solid(device->Renderer(), 1, 1, Color::White());
  ASSERT_TRUE(white);
  for (float alpha : {0.f, 0.5f, 1.f}) {
    device->Clear(Color::Black());
    gui->Begin(200, 100, {});
    gui->DrawTexture({0, 0, 200, 100}, *white, Color{1, 1, 1, alpha});
    gui->End(device->Renderer());
    for (auto [x, y] : {std::pair{0, 0}, {199, 99}, {100, 50}})
      EXPECT_NEAR(GuiPixel(x, y).g, alpha * 255, 2) << alpha;
  }
}

TEST_F(ImmediateGuiTest, LabelsStayInsideTheirRect) {
  gui->Begin(200, 100, {});
  gui->Label({10, 10, 40, 80}, "█████ █████ █████", Color::White());
  gui->End(device->Renderer());
  EXPECT_GT(GuiPixel(12, 20).r, 200);
  EXPECT_EQ(GuiPixel(60, 20), kBlack);  // the text wraps, and is clipped at the rect
  EXPECT_EQ(GuiPixel(12, 5), kBlack);
  EXPECT_FLOAT_EQ(gui->CalcHeight("█████ █████", 100, 20), 2.f * font->LineHeight(20));
  EXPECT_FLOAT_EQ(gui->CalcHeight("anything", 40, 0), 0.f);
}

TEST_F(ImmediateGuiTest, ScrollViewShiftsClipsAndClampsItsContent) {
  const Rect view{20, 20, 100, 50};
  const Rect content{0, 0, 100, 300};
  glm::vec2 scroll{0, 0};

  // The wheel scrolls down 2 steps; the content moves up under the view.
  PointerState wheel;
  wheel.position = {50, 40};
  wheel.wheel = -2.f;
  gui->Begin(200, 100, wheel);
  gui->BeginScrollView(view, scroll, content);
  EXPECT_EQ(scroll, glm::vec2(0, 2 * ImmediateGui::kWheelStep));
  // A rect taller than the view at content y 80: on screen from 20 + 80 - 80 = 20.
  gui->DrawRect({0, 80, 100, 200}, Color{0, 1, 0, 1});
  gui->EndScrollView();
  gui->End(device->Renderer());
  EXPECT_EQ(GuiPixel(50, 25).g, 255);
  EXPECT_EQ(GuiPixel(50, 80), kBlack);   // below the view: clipped
  EXPECT_EQ(GuiPixel(150, 25), kBlack);  // right of it

  // Scrolling past the end stops at content height - view height.
  wheel.wheel = -1000.f;
  gui->Begin(200, 100, wheel);
  gui->BeginScrollView(view, scroll, content);
  gui->EndScrollView();
  gui->End(device->Renderer());
  EXPECT_EQ(scroll, glm::vec2(0, 250));

  // Buttons inside follow the scroll and cannot be hit outside the view.
  scroll = {0, 100};
  gui->Begin(200, 100, Tap({40, 40}, {40, 40}));
  gui->BeginScrollView(view, scroll, content);
  EXPECT_TRUE(gui->Button({10, 110, 30, 30}, "x"));  // screen 30..60, 30..60
  EXPECT_FALSE(gui->Button({10, 10, 30, 30}, "y"));  // scrolled out above the view
  gui->EndScrollView();
  gui->End(device->Renderer());
  gui->Begin(200, 100, Tap({40, 80}, {40, 80}));
  gui->BeginScrollView(view, scroll, content);
  EXPECT_FALSE(gui->Button({10, 140, 30, 30}, "z"));  // screen y 60..90, but the view ends at 70
  gui->EndScrollView();
  gui->End(device->Renderer());
}

}  // namespace
}  // namespace dino
