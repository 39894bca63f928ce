// The boat tutorial in its shipped scene: the driverless car's driver, the car the launcher
// watches, the spring kick when the toy boat passes (only with that car level), the spring
// softened once the boat has gone by, and the boat itself sailing past in the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "arenas/BoatArenaTeach.h"
#include "core/App.h"
#include "core/MgrData.h"
#include "frontend/TeachSceneManager.h"
#include "match/CarClass.h"
#include "match/DinosaurControl.h"
#include "match/FightSceneManager.h"
#include "match/UserControlManager.h"
#include "platform/assets/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "arenas/ArenaTestKit.h"
#include "support/InputInjection.h"
#include "support/Sounds.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class BoatTeach : public TeachTest<BoatArenaTeach> {
 protected:
  BoatTeach() : TeachTest("boatthemeteach") {}

  void SetUp() override {
    if (std::getenv("DINO_BOAT_SHOT")) world.GetSystem<RenderSystem>()->SetHeadlessSize(1280, 720);
    TeachTest::SetUp();
    if (HasFatalFailure()) return;
    boat = world.Find("Arena/boatLoop");
    zone = world.Find("Arena/Launcher/SpringZone");
    plate = arena->spring->gameObject().GetComponent<Rigidbody2D>();
    ASSERT_TRUE(boat && zone && plate);
  }

  Collider2D* BoatCollider() { return boat->GetComponent<Collider2D>(); }
  // The highest the plate rises in the time given.
  float PlateRise(double seconds) {
    const float rest = plate->transform().position().y;
    float top = rest;
    for (double t = 0; t < seconds; t += TestWorld::kFrame) {
      world.StepFrames(1);
      top = std::max(top, plate->transform().position().y);
    }
    return top - rest;
  }

  GameObject* boat = nullptr;
  GameObject* zone = nullptr;
  Rigidbody2D* plate = nullptr;
};

TEST_F(BoatTeach, TheSceneStartsWithThePropCarsDriverShowingAndTheLauncherAtRest) {
  EXPECT_EQ(PropCar()->carUserType, CarUserType::Prop);
  EXPECT_TRUE(PropCar()->propWheelsLocked);
  EXPECT_TRUE(PropDriver()->spineBase->activeSelf());
  EXPECT_EQ(PropDriver()->dinosaurSpine->sortingOrder, 20);
  EXPECT_EQ(world.Find("Tutorial")->GetComponent<TeachSceneManager>()->nextSceneName, "boattheme");
  EXPECT_EQ(arena->caughtCarBody.Get(), nullptr);
  // Resting level with the floors (their top at -5).
  world.StepSeconds(1);
  EXPECT_NEAR(plate->transform().position().y + 0.3f, -5, 0.05f);
  // This tutorial does not put the prop car back.
  const glm::vec3 moved{-3, -4.1f, 0};
  PropCar()->transform().SetPosition(moved);
  arena->ResetArena();
  EXPECT_EQ(PropCar()->transform().position(), moved);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

TEST_F(BoatTeach, TheLauncherWatchesOnlyTheFirstCarInTheCatchZone) {
  GameObject* catchZone = arena->catchCarTrigger.Get();
  arena->OnCatchCarEnter(catchZone, BoatCollider());
  EXPECT_EQ(arena->caughtCarBody.Get(), nullptr) << "the boat is no car";
  arena->OnCatchCarEnter(catchZone, Body(Player()));
  EXPECT_EQ(arena->caughtCarBody.Get(), Player()->mRigid.Get());
  arena->OnCatchCarEnter(catchZone, Body(PropCar()));
  EXPECT_EQ(arena->caughtCarBody.Get(), Player()->mRigid.Get());
}

TEST_F(BoatTeach, TheBoatKicksTheSpringOnlyWithTheWatchedCarLevelAndLeavingSoftensIt) {
  boat->SetActive(false);  // passes made by hand only
  world.StepSeconds(1);
  // No car watched yet: the boat passes and nothing happens.
  arena->OnSpringZoneEnter(zone, BoatCollider());
  EXPECT_LT(PlateRise(1), 0.05f);
  EXPECT_EQ(CountSoundsLike(world, "spring_"), 0);

  // Something else in the zone is not the boat.
  arena->OnCatchCarEnter(arena->catchCarTrigger.Get(), Body(Player()));
  arena->OnSpringZoneEnter(zone, Body(Player()));
  EXPECT_FALSE(arena->IsRoutineRunning("SpringKick"));

  // The watched car tilted by 20 degrees: the kick waits for it.
  Rigidbody2D* car = Player()->mRigid.Get();
  car->SetConstraints(RigidbodyConstraints2D::FreezeAll);  // held tilted
  car->transform().SetEulerAngles({0, 0, 20});
  arena->OnSpringZoneEnter(zone, BoatCollider());
  EXPECT_LT(PlateRise(1), 0.05f);
  EXPECT_TRUE(arena->IsRoutineRunning("SpringKick"));
  EXPECT_EQ(CountSoundsLike(world, "spring_"), 0);
  car->transform().SetEulerAngles({0, 0, 350});  // within 15 degrees the other way
  world.StepFrames(2);
  EXPECT_EQ(CountSoundsLike(world, "spring_"), 1);
  const float rise = PlateRise(0.6);
  EXPECT_GT(rise, 0.3f) << "pushed up for half a second";
  EXPECT_FALSE(arena->IsRoutineRunning("SpringKick"));

  // The boat leaves: the spring goes softer and stays so; the next pass kicks again.
  EXPECT_FLOAT_EQ(arena->spring->frequency(), 2);
  arena->OnSpringZoneExit(zone, Body(Player()));
  EXPECT_FLOAT_EQ(arena->spring->frequency(), 2) << "only the boat leaving counts";
  arena->OnSpringZoneExit(zone, BoatCollider());
  EXPECT_FLOAT_EQ(arena->spring->frequency(), 3);
  world.StepSeconds(3);
  arena->OnSpringZoneEnter(zone, BoatCollider());
  EXPECT_GT(PlateRise(0.6), 0.1f);
  EXPECT_FLOAT_EQ(arena->spring->frequency(), 3);

  // A pass while a kick is under way starts it again.
  arena->OnSpringZoneEnter(zone, BoatCollider());
  world.StepSeconds(0.3);
  arena->OnSpringZoneEnter(zone, BoatCollider());
  world.StepSeconds(0.3);
  EXPECT_TRUE(arena->IsRoutineRunning("SpringKick"));
  world.StepSeconds(0.3);
  EXPECT_FALSE(arena->IsRoutineRunning("SpringKick"));
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

// In the scene: the player's car drives onto the plate (the catch zone picks it), the boat
// sails by behind the pier and the car is bounced up; the spring is softer afterwards.
// DINO_BOAT_SHOT=/tmp/boat.png writes a picture of the car in the air.
TEST_F(BoatTeach, TheSailingBoatBouncesTheCarWaitingOnTheLauncher) {
  const char* shot = std::getenv("DINO_BOAT_SHOT");
  CarClass* car = Player();
  car->transform().SetPosition({13, -4.1f, 0});
  car->CarryChildBodies();
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(arena->caughtCarBody); }, 1));
  EXPECT_EQ(arena->caughtCarBody.Get(), car->mRigid.Get());
  world.StepSeconds(1);
  const float rest = car->transform().position().y;
  float top = rest;
  bool kicked = false;
  for (double t = 0; t < 16; t += TestWorld::kFrame) {
    world.StepFrames(1);
    const float y = car->transform().position().y;
    if (shot && y - rest > 0.5f && y < top) {  // just past the top of the bounce
      EXPECT_TRUE(world.GetSystem<RenderSystem>()->SaveScreenshot(shot));
      shot = nullptr;
    }
    top = std::max(top, y);
    kicked = kicked || CountSoundsLike(world, "spring_") > 0;
  }
  EXPECT_TRUE(kicked);
  EXPECT_GT(top - rest, 0.5f) << "the car went up with the plate";
  EXPECT_FLOAT_EQ(arena->spring->frequency(), 3) << "the boat has sailed on";
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

TEST_F(BoatTeach, ThePropCarInTheTubLosesItsDriverOnce) {
  GameObject* pocket = world.Find("Arena/Pocket/Bucket/Trigger");
  arena->OnPocketEnter(pocket, Body(Player()));
  EXPECT_FALSE(arena->pocketDone);
  CarClass* car = PropCar();
  car->transform().SetPosition({-11.6f, -5.5f, 0});
  car->CarryChildBodies();
  ASSERT_TRUE(StepUntil([&] { return arena->pocketDone; }, 3));
  ASSERT_TRUE(StepUntil([&] { return PropDriver()->hasPopped(); }, 2));
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

// The whole tutorial with a scripted player: wait for the controls, push the driverless car
// into the tub, then drive right over the launcher to the exit; the end gate takes the car
// and the match scene follows.
TEST_F(BoatTeach, AScriptedPlayerGoesFromTheStartOverTheLauncherToTheMatch) {
  ASSERT_NO_FATAL_FAILURE(PushThePropCarIntoThePocket());
  ASSERT_GT(Player()->transform().position().y, -4.6f) << "the player's car stayed on the pier";

  bool overLauncher = false;
  Ref<BoatArenaTeach> panel(arena);
  for (double t = 0; t < 30 && panel && !panel->IsDrivingOut(); t += TestWorld::kFrame) {
    world.StepFrames(1);
    if (Player() && std::abs(Player()->transform().position().x - 13) < 1) overLauncher = true;
    // A car braked from speed waits for a fresh touch: lift and press again.
    if (world.time().frameCount % 30 == 0 && Player() && Player()->carState != CarState::RunRight) {
      FingerUp(world, 0, 0, 0);
      world.StepFrames(1);
      Hold(120);
    }
  }
  FingerUp(world, 0, 0, 0);
  EXPECT_TRUE(overLauncher);
  EXPECT_EQ(arena->caughtCarBody.Get(), panel ? panel->userCarClass->mRigid.Get() : nullptr)
      << "the launcher watches the player's car";
  ASSERT_TRUE(panel && panel->IsDrivingOut()) << "the car reached the exit";
  ASSERT_TRUE(StepUntil([&] { return world.Scenes().ActiveSceneName() == "boattheme"; }, 15))
      << "the match scene follows the tutorial";
  EXPECT_NE(world.Find("BoatArena1"), nullptr);
}

}  // namespace
}  // namespace dino::test
