/*
 * Drives TouchGesture with injected fingers in a test world and checks which events it raises, in
 * what order and with what data. The fixture hangs one handler on each of the down, up and tap
 * lists; they write into one shared log that the tests compare as a whole, so an extra or
 * misplaced event fails as surely as a lacking one. Injected input is followed by stepped frames
 * before results are read. The last tests load scenes to see which gesture objects survive the
 * change.
 */
#include <gtest/gtest.h>

#include "platform/assets/SceneManager.h"
#include "platform/input/TouchGesture.h"
#include "support/InputInjection.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class TouchGestureTest : public ::testing::Test {
 protected:
  TouchGestureTest() {
    gesture = world.CreateGameObject("Gestures")->AddComponent<TouchGesture>();
    gesture->fingerDown.Add([this](const FingerEvent& e) { Note("down", e); });
    gesture->fingerUp.Add([this](const FingerEvent& e) { Note("up", e); });
    gesture->tap.Add([this](const FingerEvent& e) { Note("tap", e); });
  }

  // Joins the event name and finger number, so finger 1 going down logs "down1". Only the newest
  // event is kept whole: after a tap, last holds the tap's data, not that of the up before it.
  void Note(const std::string& what, const FingerEvent& e) {
    events.push_back(what + std::to_string(e.finger));
    last = e;
  }

  TestWorld world;
  TouchGesture* gesture = nullptr;
  std::vector<std::string> events;
  FingerEvent last;
};

TEST_F(TouchGestureTest, QuickPressIsATapAfterItsFingerUp) {
  Tap(world, 300, 200);
  EXPECT_EQ(events, (std::vector<std::string>{"down0", "up0", "tap0"}));
  EXPECT_EQ(last.position, glm::vec2(300, 200));
  EXPECT_NEAR(last.timeHeld, TestWorld::kFrame, 1e-4f);
}

TEST_F(TouchGestureTest, LongOrWanderingPressGivesUpWithoutTap) {
  struct Case {
    const char* label;
    int frames;  // from the down to the up
    float moveX;  // wandered to, then back
    float held;
  };
  // At 60 frames a second, 30 frames make 0.5 s, 3 make 0.05 s and 15 make 0.25 s. The third case
  // stays within both limits with a fairly long hold and a 19 unit move, so it shows that the
  // limits are not too tight.
  const Case cases[] = {{"long", 30, 0, 0.5f}, {"wandering", 3, 25, 0.05f}, {"just a tap", 15, 19, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    events.clear();
    FingerDown(world, 1, 100, 100);
    world.StepFrames(1);
    // One frame has passed since the down, and a move uses up another. The wandering case thus
    // steps 1 + 1 + 1 = 3 frames and the last case 1 + 1 + 13 = 15, which keeps the held time
    // exact.
    int left = c.frames - 1;
    if (c.moveX) {
      FingerMove(world, 1, 100 + c.moveX, 100);
      world.StepFrames(1);
      FingerMove(world, 1, 100, 100);  // back where it started: the wander still counts
      --left;
    }
    world.StepFrames(left);
    FingerUp(world, 1, 100, 100);
    world.StepFrames(1);
    bool tap = std::string(c.label) == "just a tap";
    EXPECT_EQ(events, tap ? (std::vector<std::string>{"down1", "up1", "tap1"})
                          : (std::vector<std::string>{"down1", "up1"}));
    EXPECT_NEAR(last.timeHeld, c.held, 1e-4f);
    EXPECT_EQ(last.startPosition, glm::vec2(100, 100));
  }
}

TEST_F(TouchGestureTest, TimeHeldIsRealTimeEvenWhenTheGameIsPaused) {
  // With the time scale at zero, scaled time would give a held time of 0 and turn this press into
  // a tap. Thirty real frames give 0.5 s, too long for one.
  world.time().timeScale = 0;
  FingerDown(world, 0, 5, 5);
  world.StepFrames(30);
  FingerUp(world, 0, 5, 5);
  world.StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"down0", "up0"}));
  EXPECT_NEAR(last.timeHeld, 0.5f, 1e-4f);
}

TEST_F(TouchGestureTest, HandlerThatRemovesItselfDuringTheEventIsNotCalledAgain) {
  int once = 0;
  // Declared before the handler is added, because the handler captures it by reference and Add
  // returns the value only afterwards.
  HandlerList<const FingerEvent&>::Id id = 0;
  id = gesture->fingerDown.Add([&](const FingerEvent&) {
    ++once;
    gesture->fingerDown.Remove(id);
  });
  Tap(world, 1, 1);
  Tap(world, 2, 2);
  EXPECT_EQ(once, 1);
  // The fixture's own down handler sits in the same list and must still run on both taps, also on
  // the one during which its neighbour is removed.
  EXPECT_EQ(events, (std::vector<std::string>{"down0", "up0", "tap0", "down0", "up0", "tap0"}));
}

TEST_F(TouchGestureTest, DisabledGestureRaisesNothingAndForgetsItsFingers) {
  FingerDown(world, 0, 5, 5);
  world.StepFrames(1);
  gesture->SetEnabled(false);
  // Finger 0 was down when the gesture was disabled. Its up is lost, and enabling again must not
  // deliver a late "up0" or "tap0".
  FingerUp(world, 0, 5, 5);
  Tap(world, 5, 5, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"down0"}));
  gesture->SetEnabled(true);
  // A new finger number keeps this tap apart from the two fingers used before, so a leftover of
  // either would show in the log.
  Tap(world, 5, 5, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"down0", "down2", "up2", "tap2"}));
}

TEST_F(TouchGestureTest, GestureFromAFileKeepsItsSettingsAndOutlivesSceneChanges) {
  world.Scenes().RegisterScene("with_gesture", R"({"objects": [{"name": "FingerGestures", "components": [
      {"type": "TouchGesture", "tapMaxTime": 0.05, "tapMaxDistance": 5}]}]})", "test");
  world.Scenes().RegisterScene("next", R"({"objects": []})", "test");
  world.Scenes().LoadScene("with_gesture");
  world.StepFrames(1);
  world.Scenes().LoadScene("next");
  world.StepFrames(1);
  GameObject* loaded = world.Find("FingerGestures");
  ASSERT_NE(loaded, nullptr);
  auto* g = loaded->GetComponent<TouchGesture>();
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(g->tapMaxTime, 0.05f);
  EXPECT_FLOAT_EQ(g->tapMaxDistance, 5);
  int taps = 0;
  // The fixture's gesture lives in the same world and sees the same touches, so the count hangs on
  // the loaded one alone. The one-frame tap below lasts about 0.017 s and fits its 0.05 s.
  g->tap.Add([&](const FingerEvent&) { ++taps; });
  FingerDown(world, 0, 0, 0);
  world.StepFrames(5);
  FingerUp(world, 0, 0, 0);
  world.StepFrames(1);
  EXPECT_EQ(taps, 0);  // 5 frames are longer than its 0.05 s
  Tap(world, 0, 0);
  EXPECT_EQ(taps, 1);
}

TEST_F(TouchGestureTest, OnlyARootGestureIsKeptAcrossScenes) {
  GameObject* holder = world.CreateGameObject("Holder");
  // A nested object goes when its parent goes, so the gesture cannot outlive the scene from there.
  // It warns as soon as it is added, and Holder is gone after the change while the root "Gestures"
  // stays.
  world.CreateGameObject("Nested", &holder->transform())->AddComponent<TouchGesture>();
  EXPECT_TRUE(world.HasLine(LogType::Warning, "TouchGesture on 'Nested' is not a root object"));
  world.Scenes().RegisterScene("next", R"({"objects": []})", "test");
  world.Scenes().LoadScene("next");
  world.StepFrames(1);
  EXPECT_EQ(world.Find("Holder"), nullptr);
  EXPECT_NE(world.Find("Gestures"), nullptr);
}

}  // namespace
}  // namespace dino::test
