/*
 * Runs a ChooseCamera in a world without a render device and checks where it puts its own x. Setup
 * hands it the content's bounds, start, anchor and pan settings; Drag raises the drag event on the
 * object listed in dragObjs; stepping the world then lets limits, easing and pan act on the
 * position. With the default screen the half width of 16 turns content edges into camera bounds,
 * so content from -30 to 30 gives -14 to 14. Frames must be stepped between an action and a check
 * of what happens over time.
 */
#include <gtest/gtest.h>

#include "frontend/ChooseCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIEventListener.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// The default headless screen is 320 x 180 pixels; with orthographic size 9 it shows 32 x 18
// units, so half the screen is 16 units wide.
class ChooseCameraTest : public ::testing::Test {
 protected:
  // No frame is stepped here, so the camera's own start is still to come when a test begins. Tests
  // that want it behind them step one frame before Setup.
  ChooseCameraTest() {
    world.GetSystem<RenderSystem>()->SetDeviceAllowed(false);
    GameObject* object = world.CreateGameObject("Main Camera");
    object->tag = "MainCamera";
    object->transform().SetLocalPosition({0, 1, -10});
    object->AddComponent<Camera>()->orthographicSize = 9;
    dragArea = world.CreateGameObject("DragArea");
    camera = object->AddComponent<ChooseCamera>();
    camera->dragObjs = {Ref<GameObject>(dragArea)};
  }
  void Setup(float left, float right, float start, CameraAnchor anchor, bool autoShow, float showEdge) {
    // A call with true adds 1 and a call with false adds 100, so readyCalls == 1 proves exactly
    // one call, and that it reported success.
    camera->SetupScroll(left, right, start, anchor, autoShow, [this](bool ok) { readyCalls += ok ? 1 : 100; },
                        showEdge);
  }
  void Drag(float dx) { UIEventListener::Get(dragArea)->onDrag.Raise(dragArea, glm::vec2(dx, 0)); }
  float X() const { return camera->transform().localPosition().x; }

  TestWorld world;
  GameObject* dragArea = nullptr;
  ChooseCamera* camera = nullptr;
  int readyCalls = 0;
};

TEST_F(ChooseCameraTest, ContentThatFitsRestsAtZeroTakesNoDragsAndIsReadyAtOnce) {
  world.StepFrames(1);
  // The content is 20 wide on a screen of 32. The pan is asked for and the show edge is far off,
  // yet fitting has to win over both.
  Setup(-10, 10, -10, CameraAnchor::Left, true, 40);
  EXPECT_EQ(readyCalls, 1) << "ready during the set-up";
  EXPECT_FALSE(camera->scrollable);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FLOAT_EQ(camera->transform().localPosition().y, 1) << "height kept";
  EXPECT_FLOAT_EQ(camera->transform().localPosition().z, -10) << "depth kept";
  Drag(-300);
  world.StepSeconds(2);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_EQ(readyCalls, 1) << "no pan ran";
}

TEST_F(ChooseCameraTest, SetUpBeforeItsOwnStartMeasuresTheScreenFirst) {
  // Without a frame before it, SetupScroll has to find the half width itself. A half width still
  // at 0 would give bounds of -30 and 30 instead of -30 + 16 = -14 and 30 - 16 = 14.
  Setup(-30, 30, -30, CameraAnchor::Left, false, 0);
  EXPECT_FLOAT_EQ(camera->halfWidth, 16);
  EXPECT_FLOAT_EQ(camera->minX, -14);
  EXPECT_FLOAT_EQ(camera->maxX, 14);
  EXPECT_FLOAT_EQ(X(), -14);
  EXPECT_EQ(readyCalls, 1);
}

TEST_F(ChooseCameraTest, AnchorsPlaceTheStartAtTheLeftEdgeCentreOrRightEdge) {
  struct Case {
    CameraAnchor anchor;
    // The start is a content edge for Left and right but the camera's centre for middle: -20 + 16
    // = -4, 10 - 16 = -6, and 2 stays 2.
    float start, expected;
  } cases[] = {{CameraAnchor::Left, -20, -4}, {CameraAnchor::middle, 2, 2}, {CameraAnchor::right, 10, -6},
               {CameraAnchor::middle, 50, 14}};  // past the right bound: clamped to maxX
  world.StepFrames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.anchor)) + " " + std::to_string(c.start));
    Setup(-30, 30, c.start, c.anchor, false, 0);
    EXPECT_FLOAT_EQ(X(), c.expected);
  }
}

TEST_F(ChooseCameraTest, DragsPastTheEdgeStopTwoUnitsOutAndEaseBack) {
  world.StepFrames(1);
  Setup(-30, 30, 14, CameraAnchor::middle, false, 0);
  ASSERT_FLOAT_EQ(X(), 14);
  Drag(-300);  // 300 pixels to the left: 5 units to the right at the fixed drag factor
  // The drag moves the camera at once, past the limit: 14 + 5 = 19. The limit takes hold only in
  // the next frame.
  EXPECT_NEAR(X(), 19, 1e-4);
  world.StepFrames(1);
  EXPECT_LE(X(), 16 + 1e-4) << "hard limit at maxX + 2";
  EXPECT_GT(X(), 15.5);
  world.StepSeconds(3);
  EXPECT_NEAR(X(), 14, 0.01) << "rubber band back to maxX";
}

TEST_F(ChooseCameraTest, ADragMovesTheSameWayAtAnyFrameRate) {
  float moved[2];
  const float rates[2] = {1.f / 30, 1.f / 120};
  for (int i = 0; i < 2; ++i) {
    // Each round starts from 0 again, and before is read after one frame at the new rate, so only
    // the ten drags count.
    Setup(-30, 30, 0, CameraAnchor::middle, false, 0);
    world.StepFrames(1, rates[i]);
    const float before = X();
    for (int k = 0; k < 10; ++k) {
      Drag(12);
      world.StepFrames(1, rates[i]);
    }
    moved[i] = X() - before;
  }
  EXPECT_NEAR(moved[0], -2, 1e-4) << "120 pixels, 1/60 unit each";
  EXPECT_NEAR(moved[1], moved[0], 1e-4);
}

TEST_F(ChooseCameraTest, PanShowsTheRightPartThenReturnsAndMakesReadyOnce) {
  world.StepFrames(1);
  // The content's own right bound is 60 - 16 = 44, so here the show edge decides where the pan
  // turns.
  Setup(-20, 60, -20, CameraAnchor::Left, true, 30);  // start at -4, turn at 30 - 16 = 14
  EXPECT_EQ(readyCalls, 0);
  EXPECT_TRUE(camera->autoShowing);
  float furthest = X();
  double readyAt = -1;
  const double start = world.time().time;
  // The frame limit makes a pan that doesn't end fail instead of hang: readyAt then stays -1.
  for (int i = 0; i < 60 * 12 && readyAt < 0; ++i) {
    world.StepFrames(1);
    furthest = std::max(furthest, X());
    if (readyCalls > 0) readyAt = world.time().time - start;
  }
  EXPECT_NEAR(furthest, 14, 0.2);
  // 0.5 s wait, 18 units out and 18 back at 6 units per second.
  EXPECT_NEAR(readyAt, 6.5, 0.1);
  EXPECT_NEAR(X(), -4, 0.15);
  world.StepSeconds(2);
  EXPECT_EQ(readyCalls, 1);
  EXPECT_FALSE(camera->autoShowing);
}

// The show edge lies far past the content: the pan must still turn at the content's right
// bound (the rubber band would hold it short of any point beyond) and end.
TEST_F(ChooseCameraTest, PanEndsEvenWhenTheShowEdgeIsFarPastTheContent) {
  world.StepFrames(1);
  // The camera's bounds are -4 and 4, while the show edge alone would ask for 500 - 16 = 484.
  Setup(-20, 20, -20, CameraAnchor::Left, true, 500);
  float furthest = X();
  for (int i = 0; i < 60 * 10 && readyCalls == 0; ++i) {
    world.StepFrames(1);
    furthest = std::max(furthest, X());
  }
  EXPECT_EQ(readyCalls, 1);
  EXPECT_LE(furthest, 4.2f) << "never beyond maxX";
  EXPECT_NEAR(X(), -4, 0.15);
}

TEST_F(ChooseCameraTest, ADragDuringThePanStopsItWhereItIsAndMakesReadyOnce) {
  world.StepFrames(1);
  Setup(-20, 60, -20, CameraAnchor::Left, true, 30);
  world.StepSeconds(1.5);  // 1 s of panning: about 6 units out
  // One second at 6 units per second from -4 gives about 2, which is why the check is only for
  // more than 0.
  const float during = X();
  EXPECT_GT(during, 0);
  // A drag of zero length shows that the event itself ends the pan, whatever its distance. Ready
  // is called inside the event, before another frame.
  Drag(0.0f);
  EXPECT_EQ(readyCalls, 1);
  EXPECT_FALSE(camera->autoShowing);
  world.StepSeconds(2);
  EXPECT_NEAR(X(), during, 1e-3) << "stays where the drag left it";
  Drag(-60);
  EXPECT_EQ(readyCalls, 1) << "later drags call nothing";
}

TEST_F(ChooseCameraTest, NoPanWhenTheShowEdgeIsWithinTwoHalfWidths) {
  world.StepFrames(1);
  // 12 - (-20) = 32 is exactly twice the half width, so this pins the border case: the distance
  // must be greater, not equal.
  Setup(-20, 60, -20, CameraAnchor::Left, true, 12);  // 32 right of the start: not more
  EXPECT_EQ(readyCalls, 1);
  EXPECT_FALSE(camera->autoShowing);
}

TEST_F(ChooseCameraTest, ASecondSetUpStopsTheRunningPanWithoutCallingTheFirstReady) {
  world.StepFrames(1);
  int first = 0;
  camera->SetupScroll(-20, 60, -20, CameraAnchor::Left, true, [&](bool) { ++first; }, 30);
  world.StepSeconds(1);
  Setup(-20, 60, 0, CameraAnchor::middle, false, 0);
  // Eight seconds outlast the first pan, which would need about 6.5, so a pan that went on would
  // show up in first or in X.
  world.StepSeconds(8);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(readyCalls, 1);
  EXPECT_NEAR(X(), 0, 1e-3);
}

TEST_F(ChooseCameraTest, AResizeMeasuresAgainAndMakesContentScrollOrFit) {
  world.StepFrames(1);
  Setup(-12, 12, -12, CameraAnchor::Left, false, 0);  // 24 wide on a 32-wide screen: fits
  ASSERT_FALSE(camera->scrollable);
  auto* render = world.GetSystem<RenderSystem>();
  // The height stays, so only the width changes: 9 * 160 / 180 = 8 units to each side, and the
  // bounds become -12 + 8 = -4 and 12 - 8 = 4.
  render->SetHeadlessSize(160, 180);  // 16 units wide now
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(camera->halfWidth, 8);
  EXPECT_TRUE(camera->scrollable) << "the resize wins over fitting before";
  EXPECT_FLOAT_EQ(camera->minX, -4);
  EXPECT_FLOAT_EQ(camera->maxX, 4);
  Drag(-120);
  world.StepFrames(1);
  EXPECT_NEAR(X(), 2, 1e-3);
  // The camera stands at 2 from the drag, so the 0 expected below shows that fitting moves it
  // back.
  render->SetHeadlessSize(640, 180);  // 64 units wide: fits, shown from its middle
  world.StepFrames(1);
  EXPECT_FALSE(camera->scrollable);
  EXPECT_FLOAT_EQ(X(), 0);
}

}  // namespace
}  // namespace dino::test
