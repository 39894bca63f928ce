// The seabed tutorial in its shipped scene: the ride's handlers one by one (the loop's push,
// gravity and stiffness, the claw, the landing, the path ride), the scenery, the sound
// object, and the whole ride driven by a scripted finger from the start to the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "arenas/SeabedArenaTeach.h"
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
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "objects/VisibleEvent.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"
#include "arenas/ArenaTestKit.h"
#include "support/InputInjection.h"
#include "support/Sounds.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class SeabedTeach : public TeachTest<SeabedArenaTeach> {
 protected:
  SeabedTeach() : TeachTest("seabedthemeteach") {}

  void SetUp() override {
    if (std::getenv("DINO_SEABED_SHOT")) world.GetSystem<RenderSystem>()->SetHeadlessSize(1280, 720);
    TeachTest::SetUp();
  }

  Rigidbody2D* Rigid(CarClass* car) { return car->mRigid.Get(); }
  GameObject* Part(const char* path) { return world.Find(std::string("Arena/") + path); }
  UserControlManager* Control() { return UserControlManager::Instance(); }
  float Frequency(CarClass* car) { return car->wheelsJoint[0]->suspension().frequency; }
  void Shot(const char* name) {
    if (const char* dir = std::getenv("DINO_SEABED_SHOT"))
      world.GetSystem<RenderSystem>()->SaveScreenshot(std::string(dir) + "/" + name + ".png");
  }

};

// The car as the ride finds it: the player's car parked on the sand, driver seated.
TEST_F(SeabedTeach, TheSceneStartsWithThePropCarsDriverShowingTheSoundOffAndTheRideArmed) {
  EXPECT_EQ(PropCar()->carUserType, CarUserType::Prop);
  EXPECT_EQ(PropCar()->gameObject().name, "PropCar");
  EXPECT_EQ(PropDriver()->dinosaurSpine->sortingOrder, 26);
  EXPECT_EQ(world.Find("Tutorial")->GetComponent<TeachSceneManager>()->nextSceneName, "seabedtheme");
  EXPECT_FALSE(arena->audioTriggerObj->activeSelf()) << "the sound object is off when the arena opens";
  EXPECT_EQ(arena->boatPath.size(), 5u) << "the path \"myPath\", read at the start";
  EXPECT_FALSE(arena->circleCollider->enabled());
  EXPECT_TRUE(arena->stopBackObj->activeSelf());
  EXPECT_FALSE(arena->dropTrigger->activeSelf());
  EXPECT_FALSE(arena->dropDownTrigger->activeSelf());
  EXPECT_FALSE(arena->boatRideStarted);
  EXPECT_NE(App::GetAudio()->GetSource("bgm_level_3&4"), nullptr);
  EXPECT_NE(App::GetAudio()->GetSource("level_3_background"), nullptr);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

TEST_F(SeabedTeach, TheSoundObjectFollowsItsMarkersVisibility) {
  VisibleEvent* relay = arena->showAudioObj->GetComponent<VisibleEvent>();
  ASSERT_NE(relay, nullptr) << "bound when the arena opened";
  relay->Event_BecameVisible();
  EXPECT_TRUE(arena->audioTriggerObj->activeSelf());
  EXPECT_TRUE(arena->audioTriggerObj->GetComponent<AudioSource>()->isPlaying());
  relay->Event_BecameInvisible();
  EXPECT_FALSE(arena->audioTriggerObj->activeSelf());
  relay->Event_BecameVisible();
  arena->ResetArena();
  EXPECT_FALSE(arena->audioTriggerObj->activeSelf());
}

// Into the loop and out: the car's own settings are changed for the ride and given back.
TEST_F(SeabedTeach, TheLoopPushesTheCarWithoutGravityOnStiffWheelsAndGivesItsOwnBack) {
  struct Case {
    float own;     // the car's suspension frequency before the loop
    float inLoop;  // while it rides
  };
  for (const Case c : {Case{5, 10}, Case{10, 10}, Case{14, 14}}) {
    SCOPED_TRACE(c.own);
    CarClass* car = Player();
    car->SetSuspensionFrequency(c.own);
    Rigid(car)->SetAngularDrag(0.5f);
    arena->OnLoopEnter(arena->accelerTrigger.Get(), Body(car));
    EXPECT_TRUE(arena->inLoop);
    EXPECT_TRUE(Control()->isLockMove);
    EXPECT_EQ(arena->circleChangeRender->sortingOrder, 50);
    EXPECT_FALSE(arena->stopBackObj->activeSelf());
    EXPECT_TRUE(arena->circleCollider->enabled());
    EXPECT_TRUE(arena->dropTrigger->activeSelf());
    EXPECT_FALSE(car->isUseMaxV);
    EXPECT_FALSE(car->isUseAngleLimit);
    EXPECT_FALSE(car->isAlive);
    EXPECT_FLOAT_EQ(Frequency(car), c.inLoop);
    EXPECT_TRUE(arena->IsRoutineRunning("LoopPush"));
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(Rigid(car)->gravityScale(), 0);
    EXPECT_FLOAT_EQ(Rigid(car)->angularDrag(), 1);
    // A second entrance during the ride does not take the loop's stiffness for the car's.
    arena->OnLoopEnter(arena->accelerTrigger.Get(), Body(car));

    arena->OnLoopExit(arena->circleTrigger.Get(), Body(car));
    EXPECT_FLOAT_EQ(Rigid(car)->gravityScale(), 1);
    EXPECT_FLOAT_EQ(Rigid(car)->angularDrag(), 10) << "whatever it had before";
    EXPECT_EQ(arena->circleChangeRender->sortingOrder, 17);
    EXPECT_TRUE(car->isUseMaxV);
    EXPECT_FLOAT_EQ(Frequency(car), c.own);
    EXPECT_FALSE(arena->inLoop);
    EXPECT_FALSE(arena->circleCollider->enabled());
    EXPECT_FALSE(arena->IsRoutineRunning("LoopPush"));
  }
  EXPECT_EQ(CountSound(world, "roller_coaster"), 1) << "a clip still playing is not started again";
}

TEST_F(SeabedTeach, AnExitWithNoRideUnderWayLeavesTheCarAsItIs) {
  CarClass* car = Player();
  Rigid(car)->SetAngularDrag(0.5f);
  arena->OnLoopExit(arena->circleTrigger.Get(), Body(car));
  EXPECT_FLOAT_EQ(Rigid(car)->angularDrag(), 0.5f);
  EXPECT_FLOAT_EQ(Frequency(car), 5) << "not set to the default it would have saved";
  EXPECT_EQ(arena->circleChangeRender->sortingOrder, 17);
}

TEST_F(SeabedTeach, InTheLoopTheCarIsPressedOntoTheTrackOncePerFrame) {
  CarClass* car = Player();
  car->transform().SetPosition({2, 2, 0});  // in the water, nothing under it
  car->CarryChildBodies();
  for (Rigidbody2D* b : car->gameObject().GetComponentsInChildren<Rigidbody2D>()) b->SetGravityScale(0);
  car->HoldBodies();
  world.StepFrames(5);
  EXPECT_NEAR(Rigid(car)->velocity().y, 0, 0.05f) << "nothing pushes a car that is not in the loop";
  arena->inLoop = true;
  world.StepFrames(5);
  EXPECT_LT(Rigid(car)->velocity().y, -2) << "pushed along its down axis";
}

// The ride's handlers ignore every car but the player's; the path ride's start is the one
// that any body sets off.
TEST_F(SeabedTeach, ThePropCarInTheRideTriggersChangesNothing) {
  // Called through plain functions: the sanitizer build misreads calls through member pointers.
  SeabedArenaTeach* a = arena;
  const std::function<void(Collider2D*)> handlers[] = {
      [a](Collider2D* c) { a->OnLoopEnter(nullptr, c); },     [a](Collider2D* c) { a->OnLoopExit(nullptr, c); },
      [a](Collider2D* c) { a->OnDropEnter(nullptr, c); },     [a](Collider2D* c) { a->OnDropDownEnter(nullptr, c); },
      [a](Collider2D* c) { a->OnPassEnter(nullptr, c); },     [a](Collider2D* c) { a->OnDropOverEnter(nullptr, c); }};
  for (const auto& handler : handlers) handler(Body(PropCar()));
  handlers[0](nullptr);
  EXPECT_FALSE(arena->inLoop);
  EXPECT_FALSE(Control()->isLockMove);
  EXPECT_TRUE(arena->stopBackObj->activeSelf());
  EXPECT_FALSE(arena->dropTrigger->activeSelf());
  EXPECT_EQ(arena->forceps->num, 0);
  EXPECT_TRUE(Player()->isAlive);
  EXPECT_FALSE(arena->boatRideStarted);

  arena->OnBoatEnter(arena->boatTrigger.Get(), Body(PropCar()));
  EXPECT_TRUE(arena->boatRideStarted) << "any body starts the player's drive to the path";
  EXPECT_TRUE(Player()->IsRoutineRunning("DriveToX"));
}

TEST_F(SeabedTeach, TheDropLaunchesTheClawClosesAndOpensAndTheLandingRearmsTheRide) {
  CarClass* car = Player();
  arena->OnLoopEnter(arena->accelerTrigger.Get(), Body(car));
  arena->OnLoopExit(arena->circleTrigger.Get(), Body(car));

  arena->OnDropEnter(arena->dropTrigger.Get(), Body(car));
  EXPECT_TRUE(arena->inLoop) << "pressed down again";
  const glm::vec2 right(car->transform().right());
  EXPECT_NEAR(Rigid(car)->velocity().x, right.x * arena->circleVelocity * 0.2f, 1e-3f);
  EXPECT_NEAR(Rigid(car)->velocity().y, right.y * arena->circleVelocity * 0.2f, 1e-3f);
  EXPECT_TRUE(arena->dropDownTrigger->activeSelf());

  Control()->SetInputLocked(false);
  car->SetState(CarState::RunRight);
  arena->OnDropDownEnter(arena->dropDownTrigger.Get(), Body(car));
  EXPECT_TRUE(Control()->isLockMove);
  EXPECT_FALSE(car->IsRoutineRunning("DriveLoop")) << "stopped";
  for (const auto& w : car->wheelRigids) EXPECT_EQ(w->constraints(), RigidbodyConstraints2D::FreezeRotation);
  EXPECT_EQ(arena->forceps->num, 3000);
  EXPECT_FALSE(arena->dropDownTrigger->activeSelf());

  arena->OnPassEnter(arena->passTrigger.Get(), Body(car));
  EXPECT_EQ(arena->forceps->num, -3000);

  arena->boatRideStarted = true;
  arena->OnDropOverEnter(arena->dropOverTrigger.Get(), Body(car));
  EXPECT_FALSE(Control()->isLockMove);
  EXPECT_TRUE(arena->stopBackObj->activeSelf());
  EXPECT_FALSE(arena->boatRideStarted);
  EXPECT_FALSE(arena->inLoop);
  EXPECT_TRUE(car->isUseAngleLimit);
  EXPECT_FALSE(arena->dropTrigger->activeSelf());
  EXPECT_TRUE(arena->dropDownTrigger->activeSelf());
}

TEST_F(SeabedTeach, ThePathRideStartsOnceUntilTheNextLandingAndCarriesTheCarStill) {
  CarClass* car = Player();
  // A trigger zone is no body; a car with its finger still on keeps driving to the start.
  arena->OnBoatEnter(arena->boatTrigger.Get(), arena->dropOverTrigger->GetComponent<Collider2D>());
  EXPECT_FALSE(arena->boatRideStarted);
  car->isAlive = false;
  car->SetState(CarState::RunRight);
  arena->OnBoatEnter(arena->boatTrigger.Get(), Body(car));
  EXPECT_TRUE(arena->boatRideStarted);
  EXPECT_TRUE(car->isAlive);
  EXPECT_TRUE(car->IsRoutineRunning("DriveLoop"));
  car->StopRoutine("DriveToX");
  arena->OnBoatEnter(arena->boatTrigger.Get(), Body(PropCar()));
  EXPECT_FALSE(car->IsRoutineRunning("DriveToX")) << "once";
  arena->OnDropOverEnter(arena->dropOverTrigger.Get(), Body(car));
  arena->OnBoatEnter(arena->boatTrigger.Get(), Body(PropCar()));
  EXPECT_TRUE(car->IsRoutineRunning("DriveToX")) << "and once more after a landing";
  car->StopRoutine("DriveToX");

  car->SetState(CarState::stop);
  arena->RideBoatPath();
  ASSERT_GT(Tween::CountTweens(&car->gameObject()), 0);
  float lowest = 100;
  ASSERT_TRUE(StepUntil([&] {
    lowest = std::min(lowest, Rigid(car)->velocity().y);
    return Tween::CountTweens(&car->gameObject()) == 0;
  }, 10));
  const glm::vec3 end = arena->boatPath.back();
  EXPECT_NEAR(car->transform().position().x, end.x, 0.05f);
  EXPECT_NEAR(car->transform().position().y, end.y, 0.05f);
  EXPECT_GT(lowest, -1) << "no speed piled up by gravity on the way";
}

TEST_F(SeabedTeach, TheSceneryStartsWhenThePlayersDriverIsSeatedAndTheHandsStopWithTheArena) {
  // Seated in SetUp: the arena is running.
  for (const auto& h : arena->shakeHands) EXPECT_TRUE(h->shaking);
  for (const auto& f : arena->fishMoves) {
    EXPECT_TRUE(f->gameObject().activeSelf());
    EXPECT_TRUE(f->IsRoutineRunning("SwimLoop"));
  }
  arena->SetArenaRunning(false);
  for (const auto& h : arena->shakeHands) EXPECT_FALSE(h->shaking);
  for (const auto& f : arena->fishMoves) EXPECT_TRUE(f->IsRoutineRunning("SwimLoop")) << "the fish go on";
}

// The whole tutorial with a scripted finger: drive right up onto the plank into the loop; the
// ride takes the car round, into the shell, past the claw, to the wave ride over the water;
// then drive on to the exit, and the match scene follows.
TEST_F(SeabedTeach, AScriptedPlayerRidesTheLoopTheClawAndTheWaveToTheMatch) {
  ASSERT_TRUE(StepUntil([&] { return !Control()->isLockMove; }, 5)) << "the controls open";
  Ref<SeabedArenaTeach> panel(arena);
  Hold(120);
  ASSERT_TRUE(StepUntil([&] { return arena->inLoop; }, 8)) << "the car reached the loop";
  FingerUp(world, 0, 0, 0);
  bool gripped = false, rode = false;
  for (double t = 0; t < 30 && panel && !panel->IsDrivingOut(); t += TestWorld::kFrame) {
    world.StepFrames(1);
    if (arena->forceps->num == 3000) gripped = true;
    if (Tween::CountTweens(&Player()->gameObject()) > 0) rode = true;
    // Once the wave ride has put the car down, hold on to the right to the exit.
    if (rode && Tween::CountTweens(&Player()->gameObject()) == 0 && world.time().frameCount % 30 == 0 &&
        Player()->carState != CarState::RunRight) {
      FingerUp(world, 0, 0, 0);
      world.StepFrames(1);
      Hold(120);
    }
    if (static_cast<int>(t * 60) % 120 == 0) Shot(("ride" + std::to_string(static_cast<int>(t))).c_str());
  }
  FingerUp(world, 0, 0, 0);
  EXPECT_TRUE(gripped) << "the claw closed on the car";
  EXPECT_TRUE(rode) << "the wave ride carried it";
  ASSERT_TRUE(panel && panel->IsDrivingOut()) << "the car reached the exit";
  ASSERT_TRUE(StepUntil([&] { return world.Scenes().ActiveSceneName() == "seabedtheme"; }, 15))
      << "the match scene follows the tutorial";
  EXPECT_NE(world.Find("SeabedArena1"), nullptr);
}

}  // namespace
}  // namespace dino::test
