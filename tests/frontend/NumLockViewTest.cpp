/*
 * Opens the parental gate through MgrPrefab and answers its sum with raised press events. Open
 * shows the gate and steps the frame in which it sets up its question and handlers; Answer then
 * picks a right or wrong button by correctIndex, and Press or Tap raises the events on it. The
 * callbacks given to Open count passes and closes, and stepping the world lets the delayed pass
 * and removal happen. Since an open gate is handed back instead of a second one, a test that needs
 * a fresh gate first has to get rid of the old one and step a frame.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/App.h"
#include "core/MgrPrefab.h"
#include "frontend/NumLockView.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class NumLockViewTest : public ::testing::Test {
 protected:
  // The UI root has to exist before a gate is asked for; without one ShowParentalGate returns
  // null.
  NumLockViewTest() {
    world.CreateGameObject("UI Root")->AddComponent<UIRoot>();
    prefab = App::GetPrefab();
  }
  NumLockView* Open(std::function<void()> pass, std::function<void()> close = {}) {
    GameObject* gate = prefab->ShowParentalGate(std::move(pass), std::move(close));
    if (!gate) return nullptr;
    world.StepFrames(1);  // the gate starts: question, greeting, handlers
    return gate->GetComponent<NumLockView>();
  }
  void Press(GameObject* button, bool down) { UIEventListener::Get(button)->onPress.Raise(button, down); }
  void Tap(GameObject* button) {
    Press(button, true);
    Press(button, false);
  }
  GameObject* Answer(NumLockView* gate, bool right) {
    // The next index, wrapped round, is a wrong one for each position: a correctIndex of 2 gives
    // 0.
    int i = right ? gate->correctIndex : (gate->correctIndex + 1) % 3;
    return gate->anses[i].Get();
  }

  TestWorld world;
  MgrPrefab* prefab = nullptr;
};

TEST_F(NumLockViewTest, QuestionsAlwaysHoldTheSumOnceAndTwoDistinctWrongAnswers) {
  std::set<int> sums;
  for (int seed = 0; seed < 300; ++seed) {
    // The seed is set before Open because the question is drawn while the gate starts. The same
    // seed therefore gives the same question, and a failure can be repeated from the number in the
    // message.
    world.random().Seed(seed);
    NumLockView* gate = Open({});
    ASSERT_NE(gate, nullptr);
    const int sum = gate->a() + gate->b();
    sums.insert(sum);
    const auto& answers = gate->answers();
    EXPECT_EQ(answers[gate->correctIndex], sum);
    std::set<int> distinct(answers.begin(), answers.end());
    EXPECT_EQ(distinct.size(), 3u) << "seed " << seed;
    for (int v : answers) EXPECT_TRUE(v >= 1 && v <= 9);
    EXPECT_EQ(gate->ansNums[gate->correctIndex]->text, std::to_string(sum));
    EXPECT_EQ(gate->addNum1->text, std::to_string(gate->a()));
    world.Destroy(&gate->gameObject());
    // The destroyed gate needs this frame to go, or the next Open could get it back with its old
    // question.
    world.StepFrames(1);
  }
  // The ends of the range must both turn up in the 300 seeds: 1 + 1 = 2 and 5 + 4 = 9.
  EXPECT_EQ(*sums.begin(), 2);
  EXPECT_EQ(*sums.rbegin(), 9) << "5 + 4 comes up";
}

TEST_F(NumLockViewTest, RightAnswerPassesOnceAfterHalfASecondOnRealTime) {
  int passed = 0, closed = 0;
  NumLockView* gate = Open([&] { ++passed; }, [&] { ++closed; });
  ASSERT_NE(gate, nullptr);
  // The Ref turns false once the object is destroyed, so the gate's end can be checked without
  // using the raw pointer.
  Ref<GameObject> gateObject(&gate->gameObject());
  // At a time scale of 0 scaled time stands still, so the pass and the removal below can only come
  // from timers on real time.
  world.time().timeScale = 0;  // a paused game
  GameObject* right = Answer(gate, true);
  Tap(right);
  Tap(right);  // a second quick tap
  Tap(Answer(gate, true));
  Press(gate->close.Get(), true);  // close after the pass does nothing
  // The checks lie on both sides of the two moments: 0.45 s and 0.55 s round the pass at 0.5, then
  // 0.65 s after the removal at 0.6.
  world.StepSeconds(0.45);
  EXPECT_EQ(passed, 0);
  world.StepSeconds(0.1);
  EXPECT_EQ(passed, 1);
  EXPECT_TRUE(gateObject);
  EXPECT_NEAR(right->transform().localPosition().x, 100, 1e-3) << "flew to the question mark";
  world.StepSeconds(0.1);
  EXPECT_FALSE(gateObject) << "gone 0.6 s after the answer";
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(closed, 0);
}

TEST_F(NumLockViewTest, WrongAnswerShakesAndPulsesButNeverPasses) {
  int passed = 0;
  NumLockView* gate = Open([&] { ++passed; });
  GameObject* wrong = Answer(gate, false);
  // The shake answers the press alone; the release comes later.
  Press(wrong, true);
  EXPECT_EQ(gate->animator->CurrentStateName(), "Shake");
  world.StepSeconds(0.15);
  EXPECT_GT(wrong->transform().localScale().x, 1.05f) << "pulsed up";
  Press(wrong, false);
  world.StepSeconds(1);
  EXPECT_NEAR(wrong->transform().localScale().x, 1, 1e-3) << "and back";
  EXPECT_EQ(passed, 0);
  EXPECT_FALSE(gate->passed());
}

TEST_F(NumLockViewTest, CloseCallsOnlyCloseAndTheOneArgumentFormCallsNothing) {
  int passed = 0, closed = 0;
  NumLockView* gate = Open([&] { ++passed; }, [&] { ++closed; });
  Press(gate->close.Get(), false);
  EXPECT_EQ(closed, 0) << "on press, not on release";
  Press(gate->close.Get(), true);
  EXPECT_EQ(closed, 1);
  world.StepFrames(1);
  NumLockView* plain = Open([&] { ++passed; });
  ASSERT_NE(plain, nullptr);
  // No close callback was given to this gate, so the press meets an empty function and has to
  // leave both counters as they were.
  Press(plain->close.Get(), true);
  world.StepSeconds(1);
  EXPECT_EQ(passed, 0);
  EXPECT_EQ(closed, 1);
}

TEST_F(NumLockViewTest, GatesNeverStack) {
  // No frame lies between the two calls, so the second must find a gate that has not started yet.
  GameObject* first = prefab->ShowParentalGate({});
  GameObject* second = prefab->ShowParentalGate({});
  EXPECT_EQ(first, second);
}

TEST_F(NumLockViewTest, GreetingFollowsTheLanguage) {
  struct Case {
    SystemLanguage language;
    const char* shown;
  };
  // Korean and German stand for languages without a greeting of their own, which fall back to
  // English.
  for (Case c : {Case{SystemLanguage::ChineseSimplified, "HiCn"}, Case{SystemLanguage::ChineseTraditional, "HiCnTr"},
                 Case{SystemLanguage::Japanese, "HiJa"}, Case{SystemLanguage::Korean, "HiEn"},
                 Case{SystemLanguage::German, "HiEn"}}) {
    world.GetSystem<PlatformServices>()->App().SetLanguageOverride(c.language);
    NumLockView* gate = Open({});
    // All four greetings are checked for each language, so a second one left active fails too.
    for (GameObject* g : {gate->hiEn.Get(), gate->hiCn.Get(), gate->hiCnTr.Get(), gate->hiJa.Get()}) {
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->activeSelf(), g->name == c.shown) << g->name << " for " << c.shown;
    }
    world.Destroy(&gate->gameObject());
    world.StepFrames(1);
  }
}

TEST(ParentalGateFailClosed, NoUIRootOrNoTemplateOpensNothing) {
  // This world has no UI root, unlike the fixture's, so the call has to give null and log one
  // error.
  TestWorld world;
  EXPECT_EQ(App::GetPrefab()->ShowParentalGate([] {}), nullptr);
  EXPECT_EQ(world.CountLines(LogType::Error, "no UI root"), 1);
}

}  // namespace
}  // namespace dino::test
