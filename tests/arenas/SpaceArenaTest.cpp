// The space match arenas: the saucer's descent, patrol and beam cycle with its lift, what
// the end of a round and the arena's hiding stop, the reset, the laser-cut stage of arenas
// 2 and 3 (and the saucer that follows it in arena 2), a car that falls through the cut
// stage, and the music.
#include <gtest/gtest.h>

#include "arenas/SpaceArena.h"
#include "core/App.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "match/FightSceneManager.h"
#include "match/PropManager.h"
#include "objects/BreakStage.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BuoyancyEffector2D.h"
#include "arenas/ArenaTestKit.h"
#include "support/Sounds.h"
#include "support/TestCars.h"

namespace dino::test {
namespace {

// Drives an arena through world time and watches it frame by frame. A test loads with Open, sets
// sample if it needs exact moments, notes the time as t0, starts the round and calls RunTo with
// growing targets.
class SpaceArenaTest : public ArenaTest {
 protected:
  void SetUp() override { world.CreateGameObject("GlobalFuncManager")->AddComponent<GlobalFuncManager>(); }

  template <class T>
  T* Open(int n) {
    // The number picks the template and T the class, so the two must agree, as in
    // Open<SpaceArena2>(2).
    T* arena = SetUpArena<T>("Prefabs/Space/SpaceArena" + std::to_string(n));
    if (arena) world.StepFrames(1);  // Start reads the saucer's place
    return arena;
  }
  // Steps until `seconds` after t0.
  void RunTo(double t0, double seconds) {
    // Targets are measured from t0, not from the last call, so rounding to whole frames doesn't
    // add up over several calls. The small tolerance keeps a rounding error in the clock from
    // costing an extra frame.
    while (world.time().time - t0 < seconds - 1e-6) {
      world.StepFrames(1);
      // Runs after each frame stepped here, but not during world.StepSeconds or world.StepFrames
      // called directly.
      if (sample) sample();
    }
  }
  // The beam opens and closes through the x scale of its light; zero is closed.
  static float BeamWidth(SpaceArena* a) { return a->UFOLight->transform().localScale().x; }
  static glm::vec3 Base(SpaceArena* a) { return a->UFOBasePosition->transform().localPosition(); }
  static bool Lifting(SpaceArena* a) { return a->effect->enabled(); }

  // Empty unless a test sets it, which RunTo checks. The tests' lambdas capture locals by
  // reference, so it must not be called once the test body has returned.
  std::function<void()> sample;
};

// Times are counted from the arena's own wait and hold, so the test follows the template's
// settings. The first beam opens 15.8 s after the wait and lifts 0.8 s later; with a hold of 2 s,
// lifts would start 8.6 s apart.
TEST_F(SpaceArenaTest, TheSaucerComesAfterItsWaitPatrolsAndLiftsForItsTimeEverySixPointSixSecondsMore) {
  auto* arena = Open<SpaceArena1>(1);
  const glm::vec3 start = arena->ufoStartPos;
  EXPECT_EQ(start, Base(arena));
  const float wait = arena->UFOStartTime, hold = arena->UFOWaitTime;
  std::vector<double> liftOn, liftOff;
  double moved = -1;
  bool wasLifting = false;
  double t0 = world.time().time;
  sample = [&] {
    const double t = world.time().time - t0;
    // A negative time means not seen yet, so the first frame away from the start is kept and later
    // ones don't overwrite it.
    if (moved < 0 && Base(arena) != start) moved = t;
    // Records changes, not states: a lift on for many frames adds one entry to liftOn and, when it
    // ends, one to liftOff. wasLifting must be updated after this comparison.
    if (Lifting(arena) != wasLifting) (Lifting(arena) ? liftOn : liftOff).push_back(t);
    wasLifting = Lifting(arena);
  };
  arena->SetArenaRunning(true);
  RunTo(t0, wait - 0.05);
  EXPECT_LT(moved, 0);
  EXPECT_EQ(CountSound(world, "ufo_come"), 0);
  RunTo(t0, wait + 0.05);
  EXPECT_EQ(CountSound(world, "ufo_come"), 1);
  EXPECT_TRUE(App::GetAudio()->GetSource("ufo_engine")->loop);
  RunTo(t0, wait + 3.1);
  EXPECT_NEAR(moved, wait + 0.1, 0.03) << "after the tween's delay";
  EXPECT_NEAR(Base(arena).y, start.y - 36, 1e-3);
  RunTo(t0, wait + 5.7);
  EXPECT_NEAR(Base(arena).x, start.x + 15, 1e-3) << "the side step";
  // Stops 0.01 s short of the first beam, the last moment at which the width must still be zero
  // and the patrol is about to halt.
  RunTo(t0, wait + 15.79);
  EXPECT_EQ(BeamWidth(arena), 0) << "closed until the first beam";
  const float patrolX = Base(arena).x;
  EXPECT_NEAR(patrolX, start.x + 15, 0.1) << "the patrol has swept 30 units to and back";
  RunTo(t0, wait + 16.2);
  EXPECT_GT(BeamWidth(arena), 0.3f);
  EXPECT_FALSE(arena->UFOBasePosition->enabled()) << "stopped while the beam is out";
  // The third lift is due 0.8 s after the third beam opens, so the extra second leaves 0.2 s to
  // record it. The second lift has ended by then.
  RunTo(t0, wait + 15.8 + 2 * (6.6 + hold) + 1);
  ASSERT_GE(liftOn.size(), 3u);
  ASSERT_GE(liftOff.size(), 2u);
  EXPECT_NEAR(liftOn[0], wait + 15.8 + 0.8, 0.05);
  EXPECT_NEAR(liftOff[0] - liftOn[0], hold, 0.05);
  EXPECT_NEAR(liftOn[1] - liftOn[0], 6.6 + hold, 0.05);
  EXPECT_NEAR(liftOn[2] - liftOn[1], 6.6 + hold, 0.05);
  EXPECT_NE(Base(arena).x, patrolX) << "the patrol went on between the beams";
}

TEST_F(SpaceArenaTest, WhatStandsInTheOpenBeamFloatsUpAndFallsWhenItCloses) {
  auto* arena = Open<SpaceArena1>(1);
  // The round is never started here: the saucer is placed by hand and the lift switched directly,
  // so no cycle moves either. Its height of 5 is the ceiling the car is checked against below.
  arena->UFOBasePosition->transform().SetLocalPosition({0, 5, 0});  // where it hovers
  CarClass* car = MakeTestCar(world, "Player", {0, -4.1f});
  // Buoyancy doesn't scale with the body's mass, so how high the car floats depends on this value.
  car->mRigid->SetMass(2);
  world.StepSeconds(0.5);
  // Taken after half a second of settling, so the later heights compare with where the car really
  // rests. From a rest at -4.1 the lifted car must end between 0.9 and 5.
  const float resting = car->transform().position().y;
  arena->effect->SetEnabled(true);
  world.StepSeconds(2.5);
  EXPECT_GT(car->transform().position().y, resting + 5) << "lifted towards the saucer";
  EXPECT_LT(car->transform().position().y, 5) << "and held under it";
  arena->effect->SetEnabled(false);
  world.StepSeconds(2.5);
  EXPECT_NEAR(car->transform().position().y, resting, 0.2) << "back on the deck";
}

TEST_F(SpaceArenaTest, TheRoundsEndStopsTheCycleAndHidingTheArenaStopsTheEngine) {
  auto* arena = Open<SpaceArena1>(1);
  arena->SetArenaRunning(true);
  // One second past the wait the saucer is still descending, so the round is ended with the cycle
  // under way.
  world.StepSeconds(arena->UFOStartTime + 1);
  ASSERT_TRUE(App::GetAudio()->IsPlaying("ufo_engine"));
  PropManager* props = arena->GetComponent<PropManager>();
  arena->SetArenaRunning(false);
  EXPECT_FALSE(arena->IsRoutineRunning(SpaceArena::kUfoCycle));
  EXPECT_FALSE(props->IsSpawning());
  EXPECT_TRUE(App::GetAudio()->IsPlaying("ufo_engine")) << "the engine hums on until the arena is hidden";
  arena->gameObject().SetActive(false);
  EXPECT_FALSE(App::GetAudio()->IsPlaying("ufo_engine"));
}

TEST_F(SpaceArenaTest, ResetParksTheSaucerWithItsBeamClosedAndItsLiftOff) {
  auto* arena = Open<SpaceArena2>(2);
  const glm::vec3 start = arena->ufoStartPos;
  // Position, patrol, beam and lift are each put out of place by hand, so the reset has something
  // to undo in all four. The beam's 2.6 height must survive, as closing changes its width alone.
  arena->UFOBasePosition->transform().SetLocalPosition({3, 4, 0});
  arena->UFOBasePosition->SetEnabled(true);
  arena->UFOLight->transform().SetLocalScale({1, 2.6f, 1});
  arena->effect->SetEnabled(true);
  arena->ResetArena();
  EXPECT_EQ(Base(arena), start);
  EXPECT_FALSE(arena->UFOBasePosition->enabled());
  EXPECT_EQ(arena->UFOLight->transform().localScale(), glm::vec3(0, 2.6f, 1));
  EXPECT_FALSE(Lifting(arena));
  // A movement left running by the reset would carry the saucer off within this second.
  world.StepSeconds(1);
  EXPECT_EQ(Base(arena), start) << "and it stays there";
}

TEST_F(SpaceArenaTest, InArenaTwoTheLasersCutTheStageAndTheSaucerComesOneAndAHalfSecondsAfterTheGuns) {
  auto* arena = Open<SpaceArena2>(2);
  GameObject* intact = arena->breakStage->hideParts[0].Get();
  ASSERT_NE(intact, nullptr);
  const glm::vec3 start = arena->ufoStartPos;
  double moved = -1, guns = -1;
  TweenRotation* gun = arena->breakStage->gunsRotates[0].Get();
  const double t0 = world.time().time;
  sample = [&] {
    const double t = world.time().time - t0;
    if (guns < 0 && gun->enabled()) guns = t;
    if (moved < 0 && Base(arena) != start) moved = t;
  };
  arena->SetArenaRunning(true);
  // The last stop is 1.7 s after the lasers' time. The stage is cut at 1.6 s, after 1 s of turning
  // and 0.6 s of zapping, and the saucer first moves at 1.5 + 0.1 = 1.6 s, so both fit.
  RunTo(t0, arena->laserTime + 1.5 + 0.2);
  EXPECT_NEAR(guns, arena->laserTime, 0.03);
  EXPECT_NEAR(moved, arena->laserTime + 1.5 + 0.1, 0.03) << "no start wait";
  EXPECT_FALSE(intact->activeSelf()) << "the guns turn for 1 s and the lasers zap for 0.6 s";
  EXPECT_EQ(CountSound(world, "level_4_break_road"), 1);
  EXPECT_TRUE(arena->IsRoutineRunning(SpaceArena::kUfoCycle));
}

// The cars fall through the cut stage into the pocket under it; the stage's pieces fall
// through the cars.
TEST_F(SpaceArenaTest, ACarOnTheStageFallsIntoThePocketBelowWhenTheStageIsCut) {
  auto* arena = Open<SpaceArena3>(3);
  EXPECT_EQ(arena->transform().Find("Saucer"), nullptr) << "arena 3 has no saucer";
  bool out = false;
  CarClass* car = MakeTestCar(world, "Player", {0, -4.1f});
  car->onOut = [&] { out = true; };
  arena->SetArenaRunning(true);
  // Stops 0.1 s before the cut, which comes 1.6 s after laserTime, to show that the car is still
  // held while the lasers work.
  world.StepSeconds(arena->laserTime + 1.5);
  EXPECT_FALSE(out);
  EXPECT_NEAR(car->transform().position().y, -4.1f, 0.15f) << "the stage holds until the lasers have zapped";
  world.StepSeconds(2);
  EXPECT_TRUE(out) << "in the pocket under the stage";
  world.StepSeconds(2);
  // World positions are compared, so the result doesn't depend on where the pieces' parent stands.
  for (Transform* piece : arena->breakStage->breakBase->children())
    EXPECT_LT(piece->position().y, -6) << piece->gameObject().name << " fell into the pit";
}

TEST_F(SpaceArenaTest, OnlyArenaOneStartsTheSpaceMusic) {
  // Arena two has to go first: both arenas share the audio manager, and once arena one has opened
  // the source exists and the null check would fail whatever arena two did.
  auto* second = Open<SpaceArena2>(2);
  second->StartRoutine(second->OpenArena(1), "OpenArena");
  world.StepFrames(2);
  EXPECT_EQ(second->openIndex, 1);
  EXPECT_EQ(App::GetAudio()->GetSource("bgm_level_3&4"), nullptr);
  auto* first = Open<SpaceArena1>(1);
  first->StartRoutine(first->OpenArena(0), "OpenArena");
  world.StepFrames(2);
  AudioSource* music = App::GetAudio()->GetSource("bgm_level_3&4");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loop);
  ASSERT_NE(App::GetAudio()->GetSource("level_4_background"), nullptr);
  EXPECT_TRUE(App::GetAudio()->GetSource("level_4_background")->loop);
}

}  // namespace
}  // namespace dino::test
