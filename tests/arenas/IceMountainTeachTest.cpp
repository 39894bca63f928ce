// The ice-mountain tutorial in its shipped scene: the snowman's jumps, the driverless car in
// the pocket, the air puff at the wall, the prop car put back, and the whole tutorial played
// by a scripted player from the start to the hand-over to the match.
#include <gtest/gtest.h>

#include "arenas/IceMountainArenaTeach.h"
#include "frontend/TeachSceneManager.h"
#include "core/App.h"
#include "core/MgrData.h"
#include "match/CameraFollow.h"
#include "match/CarClass.h"
#include "match/DinosaurControl.h"
#include "match/FightSceneManager.h"
#include "match/UserControlManager.h"
#include "objects/SnowMan.h"
#include "platform/assets/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "arenas/ArenaTestKit.h"
#include "support/InputInjection.h"
#include "support/Sounds.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class IceTeach : public TeachTest<IceMountainArenaTeach> {
 protected:
  IceTeach() : TeachTest("icemountainthemeteach") {}


  std::string SnowManAnimation() {
    GameObject* man = world.Find("Arena/SnowMan");
    SkeletonAnimation* s = man ? man->GetComponent<SnowMan>()->skeletonAnimation.Get() : nullptr;
    const TrackEntry* e = s && s->State() ? s->State()->GetCurrent(0) : nullptr;
    return e ? e->Name() : "";
  }

};

TEST_F(IceTeach, TheSceneStartsWithThePropCarsDriverShowingAndTheCameraOnThePlayer) {
  EXPECT_EQ(PropCar()->carUserType, CarUserType::Prop);
  EXPECT_EQ(PropCar()->gameObject().name, "PropCar");
  EXPECT_TRUE(PropDriver()->spineBase->activeSelf());
  EXPECT_EQ(PropDriver()->dinosaurSpine->sortingOrder, 26);
  auto* handOver = world.Find("Tutorial")->GetComponent<TeachSceneManager>();
  EXPECT_EQ(world.Find("Main Camera")->GetComponent<CameraFollow>()->target.Get(), &Player()->gameObject());
  EXPECT_EQ(handOver->nextSceneName, "icemountaintheme");
  EXPECT_FALSE(arena->airEffect.Get()->activeSelf());
  EXPECT_NE(App::GetAudio(), nullptr);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

TEST_F(IceTeach, TheSnowmanJumpsWithSoundsOnlyWhileThePlayerIsInItsZone) {
  GameObject* zone = world.Find("Arena/SnowMan");
  EXPECT_EQ(SnowManAnimation(), "daiji");
  arena->OnSnowManEnter(zone, Body(PropCar()));
  EXPECT_FALSE(arena->snowManActive) << "the driverless car does not make it jump";

  arena->OnSnowManEnter(zone, Body(Player()));
  EXPECT_TRUE(arena->snowManActive);
  EXPECT_EQ(SnowManAnimation(), "tiao");
  world.StepSeconds(0.15);
  EXPECT_EQ(CountSoundsLike(world, "snowman_jump"), 0) << "the first jump sounds after 0.2 s";
  world.StepSeconds(0.1);
  EXPECT_EQ(CountSoundsLike(world, "snowman_jump"), 1);
  arena->OnSnowManEnter(zone, Body(Player()));  // a repeated entry changes nothing
  world.StepSeconds(0.69);
  EXPECT_EQ(CountSoundsLike(world, "snowman_jump"), 1) << "one every 0.69 s, each shorter than that";
  EXPECT_EQ(SnowManAnimation(), "tiao");

  arena->OnSnowManExit(zone, Body(Player()));
  EXPECT_FALSE(arena->snowManActive);
  EXPECT_EQ(SnowManAnimation(), "daiji");
  world.StepSeconds(0.7);
  EXPECT_EQ(CountSoundsLike(world, "snowman_jump"), 0);
  world.StepSeconds(2);
  EXPECT_EQ(CountSoundsLike(world, "snowman_jump"), 0) << "no more jumps once the player has left";

  // Leaving before the first jump: no sound at all.
  arena->OnSnowManEnter(zone, Body(Player()));
  world.StepSeconds(0.1);
  arena->OnSnowManExit(zone, Body(Player()));
  world.StepSeconds(1);
  EXPECT_EQ(CountSoundsLike(world, "snowman_jump"), 0);
}

// The pocket carries both the tutorial's handler and the round's pocket trigger; each pops
// the driver out, and it pops once.
TEST_F(IceTeach, ThePropCarInThePocketLosesItsDriverOnce) {
  GameObject* pocket = world.Find("Arena/Pocket/Bucket/Trigger");
  arena->OnPocketEnter(pocket, Body(Player()));
  EXPECT_FALSE(arena->pocketDone) << "the player's car is not the prop car";
  CarClass* car = PropCar();
  car->transform().SetPosition({-11.6f, -5.5f, 0});
  car->CarryChildBodies();
  ASSERT_TRUE(StepUntil([&] { return arena->pocketDone; }, 3));
  ASSERT_TRUE(StepUntil([&] { return PropDriver()->hasPopped(); }, 2));
  arena->OnPocketEnter(pocket, Body(car));
  world.StepSeconds(3);
  EXPECT_EQ(PropDriver()->transform().parent(), &world.Find("GlobalFuncManager")->transform())
      << "popped out of the car";
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

TEST_F(IceTeach, AHitOnTheWallPuffsAtTheContactAndAPuffShowingIsLeftAlone) {
  GameObject* puff = arena->airEffect.Get();
  CarClass* car = PropCar();
  car->mRigid->SetVelocity({-12, 0});
  car->carUserType = CarUserType::Prop;
  car->gameObject().GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::None);
  car->transform().SetPosition({-12.5f, -2.5f, 0});  // over the pocket, flying at the wall
  car->CarryChildBodies();
  for (Rigidbody2D* b : car->gameObject().GetComponentsInChildren<Rigidbody2D>()) b->SetVelocity({-12, 0});
  ASSERT_TRUE(StepUntil([&] { return puff->activeSelf(); }, 1));
  const glm::vec3 at = puff->transform().position();
  EXPECT_NEAR(at.x, -14.5f, 0.6f);  // the wall's face
  EXPECT_EQ(at.z, 0);
  Collision2D again;
  again.collider = Body(Player());
  arena->OnPropCarCollision(world.Find("Arena/WallLeft"), again);
  EXPECT_EQ(puff->transform().position(), at);
  world.StepSeconds(1);
  EXPECT_FALSE(puff->activeSelf()) << "it hides when its longest tween ends";

  // No contact point: it shows at the prop car.
  arena->OnPropCarCollision(world.Find("Arena/WallLeft"), again);
  EXPECT_TRUE(puff->activeSelf());
  EXPECT_FLOAT_EQ(puff->transform().position().x, car->transform().position().x);
}

TEST_F(IceTeach, ResetPutsThePropCarBackWhereItStoodUpright) {
  ExpectResetPutsThePropCarBack();
}

// The whole tutorial with a scripted player: wait for the controls, push the driverless car
// into the pocket, drive right past the snowman (it jumps while the car is by it) to the
// exit; the end gate takes the car and the match scene follows.
TEST_F(IceTeach, AScriptedPlayerGoesFromTheStartToTheMatch) {
  ASSERT_NO_FATAL_FAILURE(PushThePropCarIntoThePocket());
  ASSERT_TRUE(StepUntil([&] { return PropDriver() && PropDriver()->hasPopped(); }, 3));
  ASSERT_FALSE(arena->IsDrivingOut());
  ASSERT_GT(Player()->transform().position().y, -4.6f) << "the player's car stayed out of the pocket";

  bool jumped = false;
  Ref<IceMountainArenaTeach> panel(arena);
  for (double t = 0; t < 25 && panel && !panel->IsDrivingOut(); t += TestWorld::kFrame) {
    world.StepFrames(1);
    if (SnowManAnimation() == "tiao") jumped = true;
    // A car braked from speed waits for a fresh touch: lift and press again.
    if (world.time().frameCount % 30 == 0 && Player() && Player()->carState != CarState::RunRight) {
      FingerUp(world, 0, 0, 0);
      world.StepFrames(1);
      Hold(120);
    }
  }
  FingerUp(world, 0, 0, 0);
  EXPECT_TRUE(jumped) << "the snowman jumped as the car went by";
  ASSERT_TRUE(panel && panel->IsDrivingOut()) << "the car reached the exit";
  EXPECT_EQ(SnowManAnimation(), "daiji") << "and it stopped once the car had left its zone";

  ASSERT_TRUE(StepUntil([&] { return world.Scenes().ActiveSceneName() == "icemountaintheme"; }, 15))
      << "the match scene follows the tutorial";
  EXPECT_NE(world.Find("IceMountainArena1"), nullptr);
}

}  // namespace
}  // namespace dino::test
