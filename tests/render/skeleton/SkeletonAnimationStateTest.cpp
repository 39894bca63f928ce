/*
 * Checks how animation tracks move through time: when a queued entry takes over, how much of the
 * step it inherits, and what replacing, clearing, pausing and callbacks do to a track. Tests set
 * or queue entries, call Update with chosen steps and mostly read the result back through
 * ExpectCurrent. Steps add up within a test, so changing one shifts the expected times after it.
 * Only the last test applies the tracks to a skeleton.
 */
#include "platform/render/skeleton/SkeletonAnimationState.h"

#include <gtest/gtest.h>

#include "platform/render/skeleton/Skeleton.h"
#include "render/skeleton/SkeletonTestSupport.h"

namespace dino::test {
namespace {

// The rig's animations: "once" and "cycle" last 1 s, "other" 0.5 s, "lift" 2 s.
class SkeletonAnimationStateTest : public ::testing::Test {
 protected:
  // ASSERT_NE returns from this helper only, so a test goes on after an empty track is reported.
  // trackTime is the raw time since the entry started, not wrapped at the end of a loop.
  void ExpectCurrent(int track, const char* name, float time) {
    const TrackEntry* e = state.GetCurrent(track);
    ASSERT_NE(e, nullptr) << "track " << track << " is empty, expected " << name;
    EXPECT_EQ(e->Name(), name);
    EXPECT_NEAR(e->trackTime, time, 1e-4f) << name;
  }
  SkeletonWorld world;
  // Members are initialised in declaration order: the rig is loaded from world, and state is built
  // from the rig. Reordering them would use a member before it exists.
  std::shared_ptr<SkeletonData> rig = world.Rig();
  SkeletonAnimationState state{rig};
};

TEST_F(SkeletonAnimationStateTest, QueuedEntryFollowsTheEndOfAOneShotAndCarriesTheRest) {
  state.SetAnimation(0, "once", false);
  state.AddAnimation(0, "cycle", true, 0);
  state.Update(0.6f);
  ExpectCurrent(0, "once", 0.6f);
  // The total is now 1.2 s. "once" ended at 1.0, so "cycle" starts with the remaining 0.2 s
  // instead of losing it.
  state.Update(0.6f);
  ExpectCurrent(0, "cycle", 0.2f);
  EXPECT_EQ(state.QueuedCount(0), 0u);
}

TEST_F(SkeletonAnimationStateTest, QueuedEntryWaitsForTheLoopsCurrentCycle) {
  state.SetAnimation(0, "cycle", true);
  state.Update(2.5f);  // in the third cycle
  // Delay 0 behind a loop means the end of the cycle now playing, here 3.0 s. At 2.9 the loop
  // still runs; at 3.1 "once" is 0.1 s in.
  state.AddAnimation(0, "once", false, 0);
  state.Update(0.4f);
  ExpectCurrent(0, "cycle", 2.9f);
  state.Update(0.2f);
  ExpectCurrent(0, "once", 0.1f);
}

TEST_F(SkeletonAnimationStateTest, LoopQueuedBehindALoopPlaysOneFullCycle) {
  // The driver's idle pattern: breathing loop, a one-off, then the loop again.
  state.SetAnimation(0, "cycle", true);
  state.Update(0.3f);
  state.AddAnimation(0, "other", false, 0);
  state.AddAnimation(0, "cycle", true, 0);
  state.AddAnimation(0, "once", false, 0);
  state.Update(0.8f);  // 1.1: the first loop ended at 1.0
  ExpectCurrent(0, "other", 0.1f);
  state.Update(0.5f);  // other ended at 0.5, the loop is 0.1 in
  ExpectCurrent(0, "cycle", 0.1f);
  state.Update(0.95f);  // one full cycle (ended at 1.0), then the last entry
  ExpectCurrent(0, "once", 0.05f);
}

TEST_F(SkeletonAnimationStateTest, PositiveDelayCountsFromThePreviousEntrysStart) {
  state.SetAnimation(0, "once", false);
  // A positive delay can cut the previous entry short: "other" is due at 0.3 s although "once"
  // lasts 1 s. At 0.35 s it has therefore played 0.05 s.
  state.AddAnimation(0, "other", false, 0.3f);
  state.Update(0.25f);
  ExpectCurrent(0, "once", 0.25f);
  state.Update(0.1f);
  ExpectCurrent(0, "other", 0.05f);
}

TEST_F(SkeletonAnimationStateTest, QueueStartsAtOnceOnAnEmptyTrackAndSoonAfterAHeldEnd) {
  // With nothing on the track there is no start to count from, so the 0.7 s delay is dropped and
  // the entry is current before any Update.
  state.AddAnimation(1, "cycle", true, 0.7f);
  ExpectCurrent(1, "cycle", 0.f);

  state.SetAnimation(0, "once", false);
  state.Update(5.f);  // long over; holds its last pose
  ExpectCurrent(0, "once", 5.f);
  // trackTime keeps running after a one-shot is over, while AnimationTime stops at the duration: 5
  // s against 1 s.
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->AnimationTime(), 1.f);
  state.AddAnimation(0, "other", false, 0);
  state.Update(0.1f);
  ExpectCurrent(0, "other", 0.1f);  // not the seconds the first one held
}

TEST_F(SkeletonAnimationStateTest, SetAnimationReplacesAtOnceAndDropsTheQueue) {
  state.SetAnimation(0, "cycle", true);
  state.AddAnimation(0, "once", false, 0);
  state.Update(0.5f);
  state.SetAnimation(0, "other", true);
  ExpectCurrent(0, "other", 0.f);
  EXPECT_EQ(state.QueuedCount(0), 0u);
  // Six cycles of the 0.5 s loop leave time enough for a surviving "once" to take over, so "other"
  // still playing at 3.0 shows that the queue is gone.
  state.Update(3.f);
  ExpectCurrent(0, "other", 3.f);
}

TEST_F(SkeletonAnimationStateTest, ClearTrackAndClearTracks) {
  state.SetAnimation(0, "cycle", true);
  state.SetAnimation(1, "blink", true);
  state.AddAnimation(1, "once", false, 0);
  state.ClearTrack(1);
  EXPECT_EQ(state.GetCurrent(1), nullptr);
  EXPECT_EQ(state.QueuedCount(1), 0u);
  // Clearing one track drops its current entry and its queue but leaves the other tracks playing.
  ExpectCurrent(0, "cycle", 0.f);
  state.SetAnimation(2, "other", false);
  state.ClearTracks();
  for (int t = 0; t < 3; ++t) EXPECT_EQ(state.GetCurrent(t), nullptr) << t;
  state.Update(1.f);  // nothing left to play
  state.ClearTrack(7);  // a track never used is harmless
}

TEST_F(SkeletonAnimationStateTest, TimeScaleZeroPausesEverything) {
  state.SetAnimation(0, "once", false);
  state.AddAnimation(0, "cycle", true, 0);
  // The scale multiplies each step as it is taken: 5 s at 0 adds nothing, and 0.25 s at 2 adds 0.5
  // s.
  state.timeScale = 0;
  state.Update(5.f);
  ExpectCurrent(0, "once", 0.f);
  state.timeScale = 2;
  state.Update(0.25f);
  ExpectCurrent(0, "once", 0.5f);
}

TEST_F(SkeletonAnimationStateTest, CurrentAnimationNamePerTrack) {
  state.SetAnimation(0, "cycle", true);
  state.SetAnimation(2, "blink", false);
  EXPECT_EQ(state.GetCurrent(0)->Name(), "cycle");
  EXPECT_TRUE(state.GetCurrent(0)->loop);
  EXPECT_EQ(state.GetCurrent(1), nullptr);
  EXPECT_EQ(state.GetCurrent(2)->Name(), "blink");
  EXPECT_FALSE(state.GetCurrent(2)->loop);
  // Numbers outside the used range give null, just like the unused track 1 between two used ones,
  // so a caller may ask for any track but must check the result.
  EXPECT_EQ(state.GetCurrent(-1), nullptr);
  EXPECT_EQ(state.GetCurrent(99), nullptr);
}

TEST_F(SkeletonAnimationStateTest, UnknownNameOrTrackWarnsAndLeavesTheTrack) {
  state.SetAnimation(0, "cycle", true);
  // The name is misspelt on purpose. A refused call returns null, so code that sets callbacks on
  // the returned entry has to know that the name exists.
  EXPECT_EQ(state.SetAnimation(0, "cylce", true), nullptr);
  EXPECT_EQ(state.AddAnimation(0, "nope", false, 0), nullptr);
  EXPECT_EQ(state.SetAnimation(-1, "cycle", true), nullptr);
  ExpectCurrent(0, "cycle", 0.f);
  EXPECT_EQ(state.QueuedCount(0), 0u);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no animation 'cylce'"));
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no animation 'nope'"));
  EXPECT_TRUE(world.HasLine(LogType::Warning, "track -1"));
}

TEST_F(SkeletonAnimationStateTest, CompleteAndEndCallbacksMaySetTheNextAnimation) {
  std::vector<std::string> events;
  TrackEntry* once = state.SetAnimation(0, "once", false);
  once->onComplete = [&](const TrackEntry& e) { events.push_back("complete " + e.Name()); };
  // "once" ends because the queued "cycle" takes its place. The SetAnimation in this callback then
  // drops "cycle" too, so "other" is current at 0 s, without the 0.1 s left over from the step,
  // and "cycle" never reports a completion.
  once->onEnd = [&](const TrackEntry& e) {
    events.push_back("end " + e.Name());
    state.SetAnimation(0, "other", false);  // replaces from inside the callback
  };
  TrackEntry* cycle = state.AddAnimation(0, "cycle", true, 0);
  cycle->onComplete = [&](const TrackEntry& e) { events.push_back("complete " + e.Name()); };
  state.Update(0.9f);
  EXPECT_TRUE(events.empty());
  state.Update(0.2f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete once", "end once"}));
  ExpectCurrent(0, "other", 0.f);
}

TEST_F(SkeletonAnimationStateTest, LoopReportsEachCompletedCycle) {
  int completions = 0;
  state.SetAnimation(0, "cycle", true)->onComplete = [&](const TrackEntry&) { ++completions; };
  // 35 steps of 0.1 s make 3.5 s. Stopping in mid-cycle keeps rounding in the summed steps from
  // changing the count of 3.
  for (int i = 0; i < 35; ++i) state.Update(0.1f);
  EXPECT_EQ(completions, 3);
}

TEST_F(SkeletonAnimationStateTest, HigherTracksApplyOverLowerOnes) {
  Skeleton skeleton(rig);
  state.SetAnimation(0, "once", false);
  state.SetAnimation(1, "lift", false);
  state.Update(0.5f);
  skeleton.SetToSetupPose();
  state.Apply(skeleton);
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 45.f, 1e-4f);  // track 1 leaves the arm alone
  EXPECT_NEAR(skeleton.FindBone("root")->y, 0.5f, 1e-4f);
  state.SetAnimation(1, "cycle", true);  // now track 1 keys the arm too
  state.Update(0.5f);
  // Without this reset the root would keep the 0.5 that "lift" gave it, because tracks write only
  // what they key.
  skeleton.SetToSetupPose();
  state.Apply(skeleton);
  // Track 0 alone would put the arm at 90 degrees after 1 s. Track 1 is applied later and replaces
  // that with its own 15; the two are not mixed.
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 15.f, 1e-4f);
  EXPECT_NEAR(skeleton.FindBone("root")->y, 0.f, 1e-4f);
}

}  // namespace
}  // namespace dino::test
