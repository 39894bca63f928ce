// The space tutorial in its shipped scene: the stage the player's car sets the lasers on, the
// saucer that lifts the car over the cut stage (each step once per ride, a second ride the
// same), and the whole tutorial played by a scripted player through to the match.
#include <gtest/gtest.h>

#include "arenas/SpaceArenaTeach.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "frontend/TeachSceneManager.h"
#include "match/CameraFollow.h"
#include "match/CarClass.h"
#include "match/DinosaurControl.h"
#include "match/FightSceneManager.h"
#include "match/UserControlManager.h"
#include "objects/BreakStage.h"
#include "platform/assets/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "arenas/ArenaTestKit.h"
#include "support/InputInjection.h"
#include "support/Sounds.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class SpaceTeach : public TeachTest<SpaceArenaTeach> {
 protected:
  SpaceTeach() : TeachTest("spacethemeteach") {}

  void SetUp() override {
    TeachTest::SetUp();
    if (HasFatalFailure()) return;
    control = UserControlManager::Instance();
    ASSERT_NE(control, nullptr);
  }

  GameObject* carBase() { return arena->carBase.Get(); }
  glm::vec3 Ufo() { return arena->ufo->transform().position(); }
  // The player's car standing still at x, upright. A touch first lets it go: until the
  // first touch that steers, the tutorial holds it in x.
  void PlacePlayer(float x) {
    ASSERT_TRUE(StepUntil([&] { return !control->isLockMove; }, 5)) << "the controls open";
    Hold(120);
    world.StepFrames(2);
    FingerUp(world, 0, 0, 0);
    CarClass* car = Player();
    car->transform().SetPosition({x, -4.1f, 0});
    car->transform().SetEulerAngles({0, 0, 0});
    car->CarryChildBodies();
    car->HoldBodies();
    world.StepSeconds(0.5);
  }

  UserControlManager* control = nullptr;
};

TEST_F(SpaceTeach, TheSceneStartsCleanWithThePropCarsDriverShowingAndTheSaucerAway) {
  EXPECT_EQ(PropCar()->gameObject().name, "PropCar");
  EXPECT_TRUE(PropCar()->dinosaurControl->spineBase->activeSelf());
  EXPECT_EQ(PropCar()->dinosaurControl->dinosaurSpine->sortingOrder, 26);
  EXPECT_EQ(world.Find("Main Camera")->GetComponent<CameraFollow>()->target.Get(), &Player()->gameObject());
  EXPECT_EQ(world.Find("Tutorial")->GetComponent<TeachSceneManager>()->nextSceneName, "spacetheme");
  EXPECT_EQ(Ufo(), glm::vec3(8, 22, 0));
  EXPECT_EQ(arena->carFollowStartPos, arena->carFollow->transform().localPosition());
  const TrackEntry* flying = arena->ufoAnim->State()->GetCurrent(0);
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->Name(), "zuoyou");
  ASSERT_NE(App::GetAudio()->GetSource("bgm_level_3&4"), nullptr);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

TEST_F(SpaceTeach, OnlyThePlayersCarSetsTheLasersOnAndOnlyOnce) {
  GameObject* trigger = arena->stageTrigger.Get();
  BreakStage* stage = arena->breakStage.Get();
  arena->OnStageTriggerEnter(trigger, Body(PropCar()));
  arena->OnUfoTriggerEnter(arena->ufoTrigger.Get(), Body(PropCar()));
  world.StepSeconds(2);
  EXPECT_TRUE(trigger->activeSelf());
  EXPECT_FALSE(stage->IsBroken());
  EXPECT_FALSE(control->isLockMove) << "the prop car starts no ride";

  arena->OnStageTriggerEnter(trigger, Body(Player()));
  EXPECT_FALSE(trigger->activeSelf());
  world.StepSeconds(1.05);
  EXPECT_EQ(CountSound(world, "laser_Gun"), 2);
  world.StepSeconds(0.6);
  EXPECT_TRUE(stage->IsBroken());
  EXPECT_FALSE(stage->hideParts[0]->activeSelf());
}

// The ride from the saucer trigger: the car drives to x 28, the saucer comes down over it,
// lifts it when its turn ends, carries it to (38, 19) and lets it fall on the far deck. A
// second ride runs every step again, once.
TEST_F(SpaceTeach, TheSaucerCarriesThePlayersCarOverTheGapOncePerRide) {
  arena->OnStageTriggerEnter(arena->stageTrigger.Get(), Body(Player()));
  for (int ride = 0; ride < 2; ++ride) {
    SCOPED_TRACE(ride == 0 ? "first ride" : "second ride");
    PlacePlayer(22);
    CarClass* car = Player();
    arena->OnUfoTriggerEnter(arena->ufoTrigger.Get(), Body(car));
    EXPECT_TRUE(control->isLockMove);
    ASSERT_TRUE(StepUntil([&] { return CountSound(world, "ufo_come") > 0; }, 8)) << "the car arrived";
    const double t0 = world.time().time;
    // Braked from x 27 on: it stops past 28, its middle still on the deck (to 32).
    EXPECT_GT(car->transform().position().x, 27.5f);
    EXPECT_LT(car->transform().position().x, 31.2f);
    EXPECT_TRUE(App::GetAudio()->IsPlaying("ufo_engine"));

    world.StepSeconds(0.62);
    EXPECT_NEAR(Ufo().x, car->transform().position().x, 0.3) << "over the car";
    EXPECT_NEAR(Ufo().y, 5, 0.01);
    EXPECT_EQ(car->transform().parent(), &carBase()->transform()) << "not lifted before the saucer's turn ends";
    world.StepSeconds(0.32);
    EXPECT_NEAR(arena->lightTweenScale->transform().localScale().x, 1, 0.01) << "the beam is open";
    ASSERT_TRUE(StepUntil([&] { return car->transform().parent() == &arena->carFollow->transform(); }, 0.5));
    EXPECT_NEAR(world.time().time - t0, 1.2, 0.05) << "lifted when the turn ends";
    EXPECT_TRUE(car->mRigid->isKinematic());
    EXPECT_FALSE(car->isUseAngleLimit);
    const float deck = car->transform().position().y;
    world.StepSeconds(1);
    EXPECT_GT(car->transform().position().y, deck + 5) << "lifted under the saucer";

    ASSERT_TRUE(StepUntil([&] { return car->transform().parent() != &arena->carFollow->transform(); }, 1.2));
    // Dropped, and in the same frame the saucer turned to leave and the beam to fade.
    EXPECT_NEAR(Ufo().x, 38, 0.01);
    EXPECT_NEAR(Ufo().y, 19, 0.01);
    EXPECT_EQ(car->transform().parent(), &carBase()->transform());
    EXPECT_FALSE(car->mRigid->isKinematic());
    EXPECT_TRUE(car->isUseAngleLimit);
    EXPECT_FALSE(control->isLockMove);
    EXPECT_EQ(arena->carFollow->transform().localPosition(), arena->carFollowStartPos);
    EXPECT_FALSE(arena->lightTweenScale->enabled());
    EXPECT_FALSE(App::GetAudio()->IsPlaying("ufo_engine"));
    EXPECT_EQ(CountSound(world, "ufo_out"), 1);
    EXPECT_EQ(CountSound(world, "ufo_release"), 1);
    EXPECT_EQ(CountSound(world, "ufo_absorb"), 0) << "long over";

    world.StepSeconds(3);
    EXPECT_NEAR(car->transform().position().y, -4.1f, 0.4f) << "on the far deck";
    EXPECT_GT(car->transform().position().x, 37.2f + 0.4f);
    EXPECT_NEAR(Ufo().x, 8, 0.01) << "the saucer is back off the top of the view";
    EXPECT_NEAR(Ufo().y, 22, 0.01);
    EXPECT_NEAR(arena->lightTweenScale->GetComponent<SpriteRenderer>()->color.a, 0, 0.01);
    EXPECT_EQ(CountSound(world, "ufo_come"), 0);
    EXPECT_EQ(world.CountLines(LogType::Error), 0);
  }
}

// A saucer turn shorter than the descent lifts the car before the saucer is over it.
TEST_F(SpaceTeach, AShortTurnLiftsTheCarWhileTheSaucerIsStillComingDown) {
  PlacePlayer(22);
  arena->ufoTweenRot->duration = 0.3f;
  arena->OnUfoTriggerEnter(arena->ufoTrigger.Get(), Body(Player()));
  ASSERT_TRUE(StepUntil([&] { return CountSound(world, "ufo_come") > 0; }, 8));
  world.StepSeconds(0.35);
  EXPECT_EQ(Player()->transform().parent(), &arena->carFollow->transform());
  EXPECT_GT(Ufo().y, 5.5f);
}

// The whole tutorial with a scripted player: hold the finger to the right of the car; the
// stage breaks as it goes by, the saucer carries it over the gap, and it drives on to the
// exit; the end gate takes it and the match scene follows.
TEST_F(SpaceTeach, AScriptedPlayerGoesFromTheStartToTheMatch) {
  ASSERT_TRUE(StepUntil([&] { return !control->isLockMove; }, 5)) << "the controls open";
  Ref<SpaceArenaTeach> panel(arena);
  bool carried = false;
  Hold(120);
  for (double t = 0; t < 40 && panel && !panel->IsDrivingOut(); t += TestWorld::kFrame) {
    world.StepFrames(1);
    if (panel->IsCarryingCar()) carried = true;
    // A car braked from speed or let down by the saucer waits for a fresh touch.
    if (world.time().frameCount % 30 == 0 && !control->isLockMove && Player() &&
        Player()->carState != CarState::RunRight) {
      FingerUp(world, 0, 0, 0);
      world.StepFrames(1);
      Hold(120);
    }
  }
  FingerUp(world, 0, 0, 0);
  ASSERT_TRUE(panel && panel->IsDrivingOut()) << "the car reached the exit";
  EXPECT_TRUE(carried);
  EXPECT_TRUE(panel->breakStage->IsBroken());
  ASSERT_TRUE(StepUntil([&] { return world.Scenes().ActiveSceneName() == "spacetheme"; }, 15))
      << "the match scene follows the tutorial";
  EXPECT_NE(world.Find("SpaceArena1"), nullptr);
}

}  // namespace
}  // namespace dino::test
