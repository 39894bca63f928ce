/*
 * Checks the timing helpers of MgrTool by scheduling work and then stepping the test world's clock
 * by hand. Calls, bounces and repeaters progress only while the world is stepped, so each
 * assertion depends on how much time has been stepped since the work was scheduled. Each test gets
 * a new world from the fixture.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/App.h"
#include "core/MgrTool.h"
#include "platform/input/TouchGesture.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class MgrToolTest : public ::testing::Test {
 protected:
  // Runs after the members are constructed, so the world already exists when App is asked for the
  // tool.
  void SetUp() override { tool = App::GetTool(); }
  TestWorld world;
  MgrTool* tool = nullptr;
};

TEST_F(MgrToolTest, DelayedAndEndOfFrameCallsRunAndStopAllCancelsThem) {
  int delayed = 0, endOfFrame = 0, cancelled = 0;
  tool->DelayCall(0.5f, [&] { ++delayed; });
  tool->CallAtEndOfFrame([&] { ++endOfFrame; });
  tool->DelayCall(2.0f, [&] { ++cancelled; });
  tool->DelayCall(1.0f, nullptr);  // empty action: nothing happens
  world.StepFrames(1);
  EXPECT_EQ(endOfFrame, 1);
  world.StepSeconds(0.5);
  EXPECT_EQ(delayed, 1);
  // About 0.5 s has passed, so the 2 s call is still pending; the 2 s stepped next would reach its
  // due time.
  tool->StopAll();
  world.StepSeconds(2.0);
  EXPECT_EQ(cancelled, 0);
}

TEST_F(MgrToolTest, BounceEndsAtItsBaseAndIsDebouncedPerObject) {
  GameObject* a = world.CreateGameObject("A");
  GameObject* b = world.CreateGameObject("B");
  tool->Bounce(a, 0);
  tool->Bounce(b, 0);  // another object bounces too
  world.StepSeconds(0.1);
  EXPECT_GT(a->transform().localScale().x, 1.1f);
  world.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);
  tool->Bounce(a, 0);
  world.StepSeconds(0.3);
  tool->Bounce(a, 0);  // 0.3 s after the last bounce of the same object: ignored
  world.StepSeconds(0.3);
  // 0.6 s after the accepted bounce the object is at rest. A second bounce started at 0.3 s would
  // still have a routine running, which the count below rules out.
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.0f);
  EXPECT_EQ(world.Routines().Count(), 0u);
  // Soft bounce twice within 0.5 s: the second is ignored and the scale comes back.
  a->transform().SetLocalScale({2, 2, 2});
  // Waits out the 0.5 s debounce left by the earlier bounces, so that the first soft bounce is
  // accepted. It must end at 2, the scale the object had beforehand, and not at 1.
  world.StepSeconds(0.6);
  tool->SoftBounce(a, 0);
  world.StepSeconds(0.2);
  tool->SoftBounce(a, 0);
  world.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 2.0f);
}

TEST_F(MgrToolTest, RepeaterFiresAfterItsIntervalAndDiesWithItsTarget) {
  GameObject* target = world.CreateGameObject("T");
  std::vector<float> passed;
  // Equal bounds turn the random interval into exactly 1 s, which is also the value handed to the
  // callback.
  tool->AddRandomRepeater(target, std::function<void(float)>([&](float v) { passed.push_back(v); }), 1.0f, 1.0f);
  world.StepSeconds(2.05);
  ASSERT_GE(passed.size(), 1u);
  // The second firing falls close to 2.05 s, so either one or two are accepted.
  EXPECT_LE(passed.size(), 2u);
  EXPECT_FLOAT_EQ(passed[0], 1.0f);
  world.Destroy(target);
  world.StepFrames(2);
  EXPECT_TRUE(tool->repeaters().empty());
}

TEST_F(MgrToolTest, RandomExceptNeverGivesTheExceptionAndSurvivesAnEmptyRange) {
  std::set<int> seen;
  // The upper bound is exclusive, leaving 0 and 2. In 200 draws the chance of missing either is
  // negligible.
  for (int i = 0; i < 200; ++i) seen.insert(tool->RandomExcept(0, 3, 1));
  EXPECT_EQ(seen, (std::set<int>{0, 2}));
  // The range 5 to 6 holds only the excepted number, so the call logs an error and returns 5
  // instead of searching for ever.
  EXPECT_EQ(tool->RandomExcept(5, 6, 5), 5);
  EXPECT_TRUE(world.HasLine(LogType::Error, "RandomExcept"));
}

TEST_F(MgrToolTest, GesturesSwitchOnlyWithTheFlagAndDropIntoLandsThenCallsBack) {
  auto* gesture = world.FindObjectOfType<TouchGesture>(true);
  ASSERT_NE(gesture, nullptr);  // made by the app at start-up
  tool->DisableGestures(false);
  EXPECT_TRUE(gesture->enabled());
  tool->DisableGestures(true);
  EXPECT_FALSE(gesture->enabled());
  tool->EnableGestures(true);
  EXPECT_TRUE(gesture->enabled());

  GameObject* parent = world.CreateGameObject("Slot");
  parent->transform().SetPosition({5, 0, 0});
  GameObject* item = world.CreateGameObject("Item");
  GameObject* shaker = world.CreateGameObject("Shaker");
  bool done = false;
  tool->DropInto(parent, item, shaker, 1.0f, 0.4f, 0.1f, [&] { done = true; });
  world.StepSeconds(0.3);
  // Sampled in mid-motion: the shaker has to be off its place now and back at y 0 by 0.6 s, when
  // the item has landed and the callback has run.
  EXPECT_GT(shaker->transform().position().y, 0.2f);
  world.StepSeconds(0.3);
  EXPECT_TRUE(done);
  EXPECT_EQ(item->transform().parent(), &parent->transform());
  EXPECT_NEAR(item->transform().position().x, 5, 1e-3);
  EXPECT_NEAR(shaker->transform().position().y, 0, 1e-3);
}

}  // namespace
}  // namespace dino::test
