/*
 * Checks when a screen counts as wide and where buttons are moved on such a screen. The fixture
 * supplies a main camera and a screen size without a graphics device, and Detection judges the
 * aspect ratio from them. The last test leaves the camera out to pin down the answer when there is
 * nothing to measure.
 */
#include <gtest/gtest.h>

#include "core/Detection.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class DetectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With no device the size set through SetHeadlessSize is the one in force, so results don't
    // depend on the machine.
    world.GetSystem<RenderSystem>()->SetDeviceAllowed(false);
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
  }
  void SetScreen(int w, int h) { world.GetSystem<RenderSystem>()->SetHeadlessSize(w, h); }
  TestWorld world;
};

// The limit itself is excluded: 2000x1000 is exactly 2 and not wide, 2001x1000 is 2.001 and wide.
TEST_F(DetectionTest, OnlyAnAspectAboveTwoIsWide) {
  struct Case {
    int w, h;
    bool wide;
  } cases[] = {{2000, 1000, false}, {2001, 1000, true}, {1920, 1080, false}, {2400, 1080, true}, {1024, 768, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    SetScreen(c.w, c.h);
    int ran = 0;
    Detection::IfWideScreen([&] { ++ran; });
    EXPECT_EQ(ran, c.wide ? 1 : 0);
    GameObject* button = world.CreateGameObject("Home");
    button->transform().SetLocalPosition({7, 8, 9});
    Detection::AdjustForWideScreen(button, WideScreenKind::Home);
    EXPECT_FLOAT_EQ(button->transform().localPosition().x, c.wide ? 50.0f : 7.0f);
  }
  Detection::IfWideScreen(nullptr);  // no action: nothing to run, no crash
}

TEST_F(DetectionTest, EachKindMovesOnlyTheLocalX) {
  SetScreen(2400, 1000);
  struct Case {
    WideScreenKind kind;
    float x;
  } cases[] = {{WideScreenKind::None, 7.0f},
               {WideScreenKind::Home, 50.0f},
               {WideScreenKind::Ad, -170.0f},
               {WideScreenKind::AdClose, -432.3f},
               {WideScreenKind::Rate, -3.5f}};
  GameObject* parent = world.CreateGameObject("Panel");
  // The offset parent tells local from world: writing 50 as a world x would read back as a local x
  // of -50.
  parent->transform().SetPosition({100, 0, 0});
  // The x values are absolute targets, not offsets from the starting 7; None leaves the 7 alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.kind)));
    GameObject* o = world.CreateGameObject("Button", &parent->transform());
    o->transform().SetLocalPosition({7, 8, 9});
    Detection::AdjustForWideScreen(o, c.kind);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, c.x);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 8.0f);
    EXPECT_FLOAT_EQ(o->transform().localPosition().z, 9.0f);
  }
}

TEST(DetectionNoCameraTest, WithoutAMainCameraNothingIsWide) {
  TestWorld world;
  EXPECT_FALSE(Detection::IsWideScreen());
  Detection::AdjustForWideScreen(nullptr, WideScreenKind::Home);  // no object: ignored
}

}  // namespace
}  // namespace dino::test
