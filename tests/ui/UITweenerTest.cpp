/*
 * Steps a TestWorld through tweens of position, scale, rotation, alpha and colour, and compares
 * the values they write with the time passed. Halfway values get a tolerance because time advances
 * in whole frames, while end values are compared with FLOAT_EQ, since a finished tween must land
 * on its end. The callback test also covers changes made to onFinished while it is being called.
 */
#include <gtest/gtest.h>

#include "platform/object/Tintable.h"
#include "platform/ui/UITweener.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// A stand-alone colour holder, so colour tweens can be checked through the Tintable interface
// without rendering anything.
class Tinted : public Behaviour, public Tintable {
 public:
  Color color;
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
};

class UITweenerTest : public ::testing::Test {
 protected:
  GameObject* Make() { return world.CreateGameObject("T"); }
  TestWorld world;
};

TEST_F(UITweenerTest, OnceRunsAfterItsDelayThenSwitchesOffAndCallsBack) {
  GameObject* go = Make();
  auto* t = go->AddComponent<TweenPosition>();
  t->from = {0, 0, 0};
  t->to = {10, 0, 0};
  t->duration = 1;
  t->delay = 0.5f;
  int finished = 0;
  t->onFinished.Add([&] { ++finished; });
  // Applies the start value at once, so the delay begins with x at 0.
  t->ResetToBeginning();
  world.StepSeconds(0.5);
  EXPECT_NEAR(go->transform().localPosition().x, 0, 1e-4);
  // One second in, half of it was delay, so the tween is halfway: x is about 5.
  world.StepSeconds(0.5);
  EXPECT_NEAR(go->transform().localPosition().x, 5, 0.2);
  // Delay and duration end at 1.5 s and this reaches 1.6 s, so the tween has finished, called back
  // once and disabled itself.
  world.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 10);
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(finished, 1);
}

TEST_F(UITweenerTest, ReverseResetAndZeroDuration) {
  GameObject* go = Make();
  auto* t = go->AddComponent<TweenScale>();
  t->from = {1, 1, 1};
  t->to = {2, 2, 2};
  t->duration = 1;
  world.StepSeconds(0.5);
  t->PlayReverse();  // running: turns round where it is
  // The factor had reached 0.5 and runs back by 0.25, which leaves the scale at 1 + 0.25 = 1.25. A
  // restart from the far end would give 1.75.
  world.StepSeconds(0.25);
  EXPECT_NEAR(go->transform().localScale().x, 1.25, 0.05);
  t->ResetToBeginning();  // reverse direction: back to the "to" end
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 2);
  // With no duration the tween jumps to the end of its current direction. It is still reversed, so
  // that end is from, a scale of 1.
  t->duration = 0;
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
  EXPECT_FALSE(t->enabled());
}

TEST_F(UITweenerTest, PingPongAndLoopKeepRunningAndIgnoreTimeScale) {
  GameObject* go = Make();
  auto* t = go->AddComponent<TweenRotation>();
  t->to = {0, 0, 90};
  t->duration = 1;
  t->style = TweenStyle::PingPong;
  world.time().timeScale = 0;  // UI tweens run on unscaled time by default
  // One second forward and half a second back gives a factor of 0.5 with direction -1. A ping-pong
  // never finishes, so it stays enabled.
  world.StepSeconds(1.5);
  EXPECT_NEAR(t->tweenFactor(), 0.5, 0.05);
  EXPECT_EQ(t->direction(), -1);
  EXPECT_TRUE(t->enabled());
  // On scaled time, which stands still at a timeScale of 0, the factor must no longer move.
  t->ignoreTimeScale = false;
  float before = t->tweenFactor();
  world.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(t->tweenFactor(), before);
}

TEST_F(UITweenerTest, AlphaAndColourReachEveryDrawable) {
  GameObject* go = Make();
  auto* a = go->AddComponent<Tinted>();
  auto* b = go->AddComponent<Tinted>();
  // The second argument is the duration and the third the target alpha. Both Tinted components on
  // the object must get it, not just the first one found.
  TweenAlpha::Begin(go, 0.5f, 0.0f);
  world.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(a->color.a, 0);
  EXPECT_FLOAT_EQ(b->color.a, 0);
  // A zero duration sets the colour within Begin, so it is read without stepping a frame.
  TweenColor::Begin(go, 0, Color{1, 0, 0, 1});
  EXPECT_FLOAT_EQ(a->color.g, 0);
}

TEST_F(UITweenerTest, FinishedCallbacksMayRemoveThemselvesAndAddOthers) {
  GameObject* go = Make();
  auto* t = go->AddComponent<TweenAlpha>();
  t->duration = 0.1f;
  std::vector<std::string> calls;
  CallbackList::Id self = 0;
  self = t->onFinished.Add([&] {
    calls.push_back("self");
    // The callback goes on using its captures after removing itself, so the list has to keep it
    // alive until it returns.
    t->onFinished.Remove(self);
    t->onFinished.Add([&] { calls.push_back("added"); });
  });
  t->onFinished.Add([&] { calls.push_back("second"); });
  world.StepSeconds(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "second"}));
  // The finished tween has switched itself off, so it needs both the rewind and PlayForward to run
  // again.
  t->ResetToBeginning();
  t->PlayForward();
  world.StepSeconds(0.2);
  // The second run adds two entries: self is gone, and the callback it added comes after second.
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "second", "second", "added"}));
  t->onFinished.Set([&] { calls.push_back("only"); });
  t->ResetToBeginning();
  t->PlayForward();
  world.StepSeconds(0.2);
  EXPECT_EQ(calls.back(), "only");
  // Four earlier calls plus one: Set dropped both second and added.
  EXPECT_EQ(calls.size(), 5u);
}

}  // namespace
}  // namespace dino::test
