// The Indian tutorial in its shipped scene: the belt that runs only while the player's car is
// in its zone (start after 1 s, sounds, stop on leaving), the prop car put back, and the whole
// tutorial played by a scripted player from the start, over the belt, to the match.
#include <gtest/gtest.h>

#include "arenas/IndianArenaTeach.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "frontend/TeachSceneManager.h"
#include "match/CarClass.h"
#include "match/DinosaurControl.h"
#include "match/FightSceneManager.h"
#include "match/UserControlManager.h"
#include "platform/assets/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/SurfaceEffector2D.h"
#include "platform/render/Camera.h"
#include "arenas/ArenaTestKit.h"
#include "support/InputInjection.h"
#include "support/Sounds.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class IndianTeach : public TeachTest<IndianArenaTeach> {
 protected:
  IndianTeach() : TeachTest("indianthemeteach") {}

  void SetUp() override {
    TeachTest::SetUp();
    if (HasFatalFailure()) return;
    zone = arena->audioTemp.Get();
    audio = App::GetAudio();
  }

  float BeltSpeed() { return arena->tasselsEffect->speed(); }
  float UpperRow() { return arena->upTasselsObj->transform().position().x; }

  GameObject* zone = nullptr;
  MgrAudio* audio = nullptr;
};

TEST_F(IndianTeach, TheSceneStartsWithThePropCarsDriverShowingAndTheBeltStill) {
  EXPECT_EQ(PropCar()->carUserType, CarUserType::Prop);
  EXPECT_EQ(PropCar()->gameObject().name, "PropCar");
  EXPECT_EQ(PropDriver()->dinosaurSpine->sortingOrder, 26);
  EXPECT_EQ(world.Find("Tutorial")->GetComponent<TeachSceneManager>()->nextSceneName, "indiantheme");
  EXPECT_TRUE(audio->IsPlaying("bgm_level_1&2"));
  EXPECT_TRUE(audio->IsPlaying("level_2_background"));
  world.StepSeconds(3);
  EXPECT_EQ(BeltSpeed(), 0);
  EXPECT_FALSE(arena->conveyorRunning);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

TEST_F(IndianTeach, TheBeltRunsOnlyWhileThePlayerIsInItsZone) {
  arena->OnConveyorZoneEnter(zone, Body(PropCar()));
  world.StepSeconds(2);
  EXPECT_FALSE(arena->conveyorRunning) << "the driverless car starts nothing";

  // Out again within the first second: no motion, no sound.
  arena->OnConveyorZoneEnter(zone, Body(Player()));
  world.StepSeconds(0.8);
  arena->OnConveyorZoneExit(zone, Body(Player()));
  world.StepSeconds(2);
  EXPECT_FALSE(arena->conveyorRunning);
  EXPECT_EQ(BeltSpeed(), 0);
  EXPECT_EQ(CountSound(world, "come_about"), 0);

  // In for good: 1 s later it runs with the turn-around sound, then the running loop.
  arena->OnConveyorZoneEnter(zone, Body(Player()));
  arena->OnConveyorZoneEnter(zone, Body(Player()));  // a second collider of the same car
  world.StepSeconds(0.9);
  EXPECT_EQ(BeltSpeed(), 0);
  world.StepSeconds(0.2);
  EXPECT_TRUE(arena->conveyorRunning);
  const float first = BeltSpeed();
  EXPECT_EQ(std::abs(first), arena->tasselsSpeed);
  EXPECT_TRUE(audio->IsPlaying("come_about"));
  world.StepSeconds(1.5);
  EXPECT_TRUE(audio->IsPlaying("conveyor_turn_on"));
  world.StepSeconds(arena->tasselsTimeSpan - 1.5);
  EXPECT_EQ(BeltSpeed(), -first) << "one reversal each time span, not two";

  // Leaving during the turn-around sound: it stops before the loop can start.
  ASSERT_TRUE(audio->IsPlaying("come_about"));
  arena->OnConveyorZoneExit(zone, Body(Player()));
  EXPECT_FALSE(audio->IsPlaying("come_about"));
  const float row = UpperRow();
  world.StepSeconds(2);
  EXPECT_FALSE(audio->IsPlaying("conveyor_turn_on"));
  EXPECT_EQ(UpperRow(), row) << "the tassels stop";
  EXPECT_EQ(BeltSpeed(), -first) << "the surface keeps its last speed";
  EXPECT_TRUE(arena->conveyorRunning);
}

TEST_F(IndianTeach, ResetPutsThePropCarBackWhereItStoodUpright) {
  ExpectResetPutsThePropCarBack();
}

// The whole tutorial with a scripted player: wait for the controls, push the driverless car
// into the pocket, then drive right over the belt (it starts while the car is on it) to the
// exit; the end gate takes the car and the match scene follows.
TEST_F(IndianTeach, AScriptedPlayerGoesFromTheStartOverTheBeltToTheMatch) {
  ASSERT_NO_FATAL_FAILURE(PushThePropCarIntoThePocket());
  ASSERT_TRUE(StepUntil([&] { return PropDriver() && PropDriver()->hasPopped(); }, 3));
  ASSERT_GT(Player()->transform().position().y, -4.6f) << "the player's car stayed out of the pocket";

  bool beltRan = false;
  Ref<IndianArenaTeach> panel(arena);
  for (double t = 0; t < 40 && panel && !panel->IsDrivingOut(); t += TestWorld::kFrame) {
    world.StepFrames(1);
    if (panel->conveyorRunning) beltRan = true;
    if (world.time().frameCount % 30 == 0 && Player() && Player()->carState != CarState::RunRight) {
      FingerUp(world, 0, 0, 0);
      world.StepFrames(1);
      Hold(120);
    }
  }
  FingerUp(world, 0, 0, 0);
  EXPECT_TRUE(beltRan) << "the belt ran while the car was on it";
  ASSERT_TRUE(panel && panel->IsDrivingOut()) << "the car reached the exit";
  EXPECT_FALSE(panel->IsRoutineRunning("ConveyorSwitchLoop")) << "and the belt stopped once it had left";

  ASSERT_TRUE(StepUntil([&] { return world.Scenes().ActiveSceneName() == "indiantheme"; }, 15))
      << "the match scene follows the tutorial";
  EXPECT_NE(world.Find("IndianArena1"), nullptr);
}

}  // namespace
}  // namespace dino::test
