/*
 * Steps a FrameAnimator by hand with Advance and reads back its effects: the sprite on a
 * SpriteRenderer, event calls on a sibling component, and the object's position and angle. The
 * shared fixture takes its states from a loaded Bubble animation, while the shake and rejection
 * tests parse JSON written inline. Time builds up across the Advance calls of a test, so an
 * expected value depends on the steps before it, until Play or re-enabling starts a state from
 * zero.
 */
#include "platform/render/FrameAnimator.h"

#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "render/RenderWorldSupport.h"

namespace dino {
namespace {

// Receives the animation's frame events and keeps their values in order, so one comparison of the
// vector checks both how many fired and what they carried.
class FrameEventProbe : public Behaviour {
 public:
  // Lists the method under a string name, as the animation data refers to an event's target by
  // name and not by a C++ pointer.
  static void Describe(Fields<FrameEventProbe>& f) { f.Method("OnFrameEvent", &FrameEventProbe::OnFrameEvent); }
  void OnFrameEvent(int value) { calls.push_back(value); }
  std::vector<int> calls;
};

class FrameAnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Types().Register<FrameEventProbe>("FrameEventProbe");
    red = world.Assets().Load<Sprite>("Textures/RenderTest/red");
    green = world.Assets().Load<Sprite>("Textures/RenderTest/green");
    blue = world.Assets().Load<Sprite>("Textures/RenderTest/blue");
    GameObject* o = world.CreateGameObject("bubble");
    sprite = o->AddComponent<SpriteRenderer>();
    probe = o->AddComponent<FrameEventProbe>();
    animator = o->AddComponent<FrameAnimator>();
    animator->animation = world.Assets().Load<FrameAnimation>("Animations/RenderTest/Bubble");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a missing
    // animation.
    ASSERT_TRUE(animator->animation);
    // The animation was assigned after AddComponent, so the component goes off and on to be
    // enabled with its states in place.
    animator->SetEnabled(false);
    animator->SetEnabled(true);  // enabling starts the entry state
  }
  test::RenderWorld world;
  // Compared with the renderer's sprite by pointer, so the checks rely on the asset cache giving
  // the animation and these loads the same objects.
  std::shared_ptr<Sprite> red, green, blue;
  SpriteRenderer* sprite = nullptr;
  FrameEventProbe* probe = nullptr;
  FrameAnimator* animator = nullptr;
};

// One Idle cycle lasts 0.2 s. Two steps of 0.15 s reach 0.3 s, or 1.5 cycles, which is the second
// half and so green. At speed 2 the next 0.05 s counts as 0.1 s, giving 0.4 s, or 2.0 cycles, back
// on red.
TEST_F(FrameAnimatorTest, LoopingStateCountsCyclesAndDrivesTheSprite) {
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(sprite->sprite, red);
  animator->Advance(0.15f);
  EXPECT_EQ(sprite->sprite, green);
  animator->Advance(0.15f);
  EXPECT_NEAR(animator->NormalizedTime(), 1.5f, 1e-5f) << "not capped at 1";
  EXPECT_EQ(sprite->sprite, green);
  animator->speed = 2.f;
  animator->Advance(0.05f);
  EXPECT_NEAR(animator->NormalizedTime(), 2.0f, 1e-5f);
  EXPECT_EQ(sprite->sprite, red);

  // Through the frame loop.
  animator->speed = 1.f;
  // Play resets the time, so the half second below counts from zero: 0.5 / 0.2 = 2.5 cycles. The
  // tolerance is wider here because the time is the sum of 30 frame steps.
  animator->Play("Idle");
  world.StepFrames(30);  // half a second
  EXPECT_NEAR(animator->NormalizedTime(), 2.5f, 0.01f);
}

TEST_F(FrameAnimatorTest, OneShotStateRunsPastOneAndFiresItsEventOnce) {
  animator->Play("Crash");
  // The event is due between 0.19 s and 0.21 s, so this step stops just short of it and the next
  // one just passes it.
  animator->Advance(0.19f);
  EXPECT_TRUE(probe->calls.empty());
  EXPECT_EQ(sprite->sprite, green);
  animator->Advance(0.02f);
  EXPECT_EQ(probe->calls, std::vector<int>{7});
  animator->Advance(1.0f);
  EXPECT_EQ(sprite->sprite, blue) << "a state that does not loop holds its last frame";
  // The steps add up to 0.19 + 0.02 + 1.0 = 1.21 s in a 0.4 s state. The normalized time keeps
  // growing to about 3.03 although the picture stays on the last frame.
  EXPECT_NEAR(animator->NormalizedTime(), 1.21f / 0.4f, 1e-4f);
  EXPECT_EQ(probe->calls, std::vector<int>{7});

  // Play restarts even the current state; the event fires again on the new pass.
  animator->Play("Crash");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.f);
  EXPECT_EQ(sprite->sprite, red);
  // Longer than the whole 0.4 s state, so the event's frame is passed within a single call and
  // must still fire, exactly once.
  animator->Advance(0.5f);  // one long step crosses every frame
  EXPECT_EQ(probe->calls, (std::vector<int>{7, 7}));

  // Re-enabling goes back to the entry state.
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.f);
}

TEST_F(FrameAnimatorTest, BoolParametersSwitchStates) {
  animator->SetBool("isGet", true);
  animator->Advance(0.01f);
  EXPECT_EQ(animator->CurrentStateName(), "Get");
  EXPECT_EQ(probe->calls, std::vector<int>{1}) << "an event on frame 0 fires on entering";
  animator->Advance(0.5f);
  EXPECT_EQ(animator->CurrentStateName(), "Get") << "a held condition does not restart the state";
  animator->SetBool("isGet", false);
  animator->Advance(0.01f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");

  // An unknown name leaves the current state running and logs a warning.
  animator->Play("NoSuchState");
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no state 'NoSuchState'"));
}

// A shake: frames that move the object from where it rested, then back to a still state.
TEST(FrameAnimatorMoveTest, MovingFramesShakeFromTheRestPoseAndPutTheObjectBack) {
  test::TestWorld world;
  auto shake = FrameAnimation::Parse(R"({"entry": "Idle", "states": [
      {"name": "Idle", "frames": [{"duration": 1}]},
      {"name": "Shake", "loop": false, "next": "Idle", "frameDuration": 0.05,
       "frames": [{"offset": [-10, 0]}, {"offset": [10, 2], "angle": 5}, {"offset": [0, 0]}]}]})",
                                     "shake.anim.json", world.Assets());
  ASSERT_NE(shake, nullptr);
  GameObject* o = world.CreateGameObject("panel");
  o->transform().SetLocalPosition({100, 50, 0});
  auto* animator = o->AddComponent<FrameAnimator>();
  // Assigned before the off and on below, so that enabling finds an entry state to start.
  animator->animation = shake;
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_EQ(o->transform().localPosition(), glm::vec3(100, 50, 0)) << "a still state leaves the object alone";

  // Play applies the first frame at once, with no Advance: 100 - 10 = 90.
  animator->Play("Shake");
  EXPECT_EQ(o->transform().localPosition(), glm::vec3(90, 50, 0));
  // Frames last 0.05 s, so 0.06 s is in the second one. Its offset is added to the rest pose and
  // not to the first frame's position: 100 + 10 = 110 and 50 + 2 = 52.
  animator->Advance(0.06f);
  EXPECT_EQ(o->transform().localPosition(), glm::vec3(110, 52, 0));
  EXPECT_NEAR(o->transform().localEulerAngles().z, 5.f, 1e-3f);
  animator->Play("Shake");  // again mid-shake: still around the same rest pose, no drift
  animator->Advance(0.06f);
  EXPECT_EQ(o->transform().localPosition(), glm::vec3(110, 52, 0));
  // Brings the time to 0.26 s, past the 0.15 s that three frames take, so the state ends and its
  // "next" leads to Idle with position and angle restored.
  animator->Advance(0.2f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(o->transform().localPosition(), glm::vec3(100, 50, 0));
  EXPECT_NEAR(o->transform().localEulerAngles().z, 0.f, 1e-3f);

  // Switched off mid-shake: back at rest too.
  animator->Play("Shake");
  animator->SetEnabled(false);
  EXPECT_EQ(o->transform().localPosition(), glm::vec3(100, 50, 0));
}

TEST(FrameAnimationTest, BadFilesAreRejectedWithTheReason) {
  test::TestWorld world;
  // Pairs a broken document with text its error must contain. The events case, for example, names
  // frame 0 of a state without frames, so even 0 is out of range.
  struct Case {
    const char* json;
    const char* reason;
  } cases[] = {
      {R"({"states": []})", "needs a list of states"},
      {R"({"states": [{"name": "A", "frames": ["Textures/RenderTest/missing"]}]})", "missing sprite"},
      {R"({"entry": "B", "states": [{"name": "A", "frames": []}]})", "entry state 'B'"},
      {R"({"states": [{"name": "A", "frames": [], "events": [{"frame": 0, "call": "X"}]}]})", "not a frame"},
      {R"({"states": [{"name": "A", "frames": []}, {"name": "A", "frames": []}]})", "twice"},
      {R"({"states": [{"name": "A", "frames": []}], "transitions": [{"to": "A", "when": "p"}]})",
       "unknown parameter"},
      {R"({"states": [{"name": "A", "frames": [{"offset": [1]}]}]})", "'offset' is [x, y]"},
      {R"({"states": [{"name": "A", "frames": [{"angle": "x"}]}]})", "'angle' is a number"},
  };
  for (const auto& c : cases) {
    // Drops the lines of the previous case, so an earlier error cannot satisfy this one's check.
    world.ClearLines();
    EXPECT_EQ(FrameAnimation::Parse(c.json, "bad.anim.json", world.Assets()), nullptr) << c.json;
    EXPECT_TRUE(world.HasLine(LogType::Error, c.reason)) << c.json;
  }
}

}  // namespace
}  // namespace dino
