// The pocket (AccountTrigger), the edges and the border (EdgeTrigger) and the reset zone
// (TriggerResetPos), with bare cars whose colliders sit on a child as in the car templates.
#include <gtest/gtest.h>

#include "core/App.h"
#include "core/CountedObstacle.h"
#include "core/MgrData.h"
#include "match/FightSceneManager.h"
#include "match/UserControlManager.h"
#include "objects/AccountTrigger.h"
#include "objects/EdgeTrigger.h"
#include "objects/TriggerResetPos.h"
#include "physics/PhysicsKit.h"
#include "platform/data/Prefab.h"
#include "platform/physics/HingeJoint2D.h"
#include "support/TestCars.h"

namespace dino::test {
namespace {

// Gives each test a weightless world with the two cars parked at x -10 and 10, so a car enters a
// zone only when the test moves it there. The lists and pointers record what the cars report; the
// world owns the cars themselves.
class TriggerTestBase : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics(world).SetGravity({0, 0});
    carBase = world.CreateGameObject("CarBase");
    player = MakeTestCar(world, "Player", {-10, 0}, carBase);
    enemy = MakeTestCar(world, "Enemy", {10, 0}, carBase);
    // What the arena base hands each car: its stop action and the report of the car out.
    for (CarClass* car : {player, enemy}) {
      // Reads the members when it runs, not when it is assigned, so a test that destroys a car has
      // to null its pointer, as the reset tests do. One car going out stops both.
      car->onOut = [this] {
        if (enemy) enemy->SetState(CarState::over);
        if (player) player->SetState(CarState::over);
      };
      car->onCarOut = [this](const std::string& name) { reports.push_back(name); };
    }
  }
  // Teleports by writing the transform. The triggers notice the move only when the physics steps,
  // so a Put is followed by at least one step before anything is checked.
  void Put(CarClass* car, glm::vec2 at) { car->transform().SetPosition({at.x, at.y, 0}); }
  TestWorld world;
  GameObject* carBase = nullptr;
  CarClass* player = nullptr;
  CarClass* enemy = nullptr;
  // Names in the order onCarOut delivered them; its size tells how often a car out was reported.
  std::vector<std::string> reports;
};

// ---- pocket ----

class AccountTriggerTest : public TriggerTestBase {
 protected:
  // The zone covers -2 to 2 on both axes and the bucket sits at y -10, clear of it. The swing
  // starts at -30 to 30 and ends at -5 to 8, so the hinge limits alone show which stage the pocket
  // has reached.
  void SetUp() override {
    TriggerTestBase::SetUp();
    GameObject* bucket = world.CreateGameObject("Bucket");
    bucket->transform().SetPosition({0, -10, 0});
    bucketBody = bucket->AddComponent<Rigidbody2D>();
    // Starts locked, so that an unlocked rotation later proves a car was accepted.
    bucketBody->SetFreezeRotation(true);
    bucket->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    hinge = bucket->AddComponent<HingeJoint2D>();
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30});
    GameObject* zone = MakeBox(world, "PocketTrigger", {0, 0}, {4, 4}, std::nullopt, true);
    pocket = zone->AddComponent<AccountTrigger>();
    pocket->pocketRigid = bucketBody;
    pocket->hinge = hinge;
    pocket->endAngleLimit = {-5, 8};
    // Steps once with both cars outside, which makes the first move into the zone a real entry.
    Steps(world, 1);
  }
  Rigidbody2D* bucketBody = nullptr;
  HingeJoint2D* hinge = nullptr;
  AccountTrigger* pocket = nullptr;
};

// The first car out does everything but the narrowing: it is reported, ends the stage, frees the
// bucket's rotation and has its name kept. A second car with another name only sets the limits.
TEST_F(AccountTriggerTest, EnemyThenPlayerEndsTheRoundOnceAndNarrowsTheSwing) {
  Put(enemy, {0, 0});
  Steps(world, 1);
  EXPECT_EQ(reports, (std::vector<std::string>{"Enemy"}));
  EXPECT_TRUE(FightSceneManager::isStageOver());
  EXPECT_FALSE(bucketBody->freezeRotation()) << "the first car lets the pocket swing";
  EXPECT_EQ(pocket->firstCarName, "Enemy") << "the car's name, not its collider's part";
  EXPECT_FLOAT_EQ(hinge->limits().min, -30.0f);
  // The player never touched the pocket; it is over because the enemy's way out ran the shared
  // onOut action.
  EXPECT_EQ(player->carState, CarState::over);

  Put(player, {0.5f, 0});
  Steps(world, 3);
  EXPECT_EQ(reports.size(), 1u) << "the second car out reports nothing";
  // The x of endAngleLimit becomes the lower limit and y the upper one.
  EXPECT_FLOAT_EQ(hinge->limits().min, -5.0f);
  EXPECT_FLOAT_EQ(hinge->limits().max, 8.0f);
}

// The pocket remembers the first car by name, so the enemy's second fall counts as the same car:
// no second report, and the limits stay at -30 and 30.
TEST_F(AccountTriggerTest, TheSameCarTwiceLeavesTheSwingAlone) {
  Put(enemy, {0, 0});
  Steps(world, 1);
  Put(enemy, {10, 0});
  // This step outside lets the physics end the contact. Without it the next Put would not be a new
  // entry and the test would prove nothing.
  Steps(world, 1);
  Put(enemy, {0, 0});
  Steps(world, 1);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(hinge->limits().min, -30.0f);
  EXPECT_FLOAT_EQ(hinge->limits().max, 30.0f);
}

TEST_F(AccountTriggerTest, CollidersWithoutACarOrAHingeAreSkipped) {
  GameObject* fake = MakeBox(world, "Crate", {20, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  fake->tag = "Car";  // tagged like a car, but no car behind it
  GameObject* rock = MakeBox(world, "Rock", {20, 5}, {1, 1}, RigidbodyType2D::Kinematic);
  fake->transform().SetPosition({0, 0, 0});
  rock->transform().SetPosition({0, 1, 0});
  Steps(world, 1);
  EXPECT_TRUE(bucketBody->freezeRotation()) << "nothing fell in";
  EXPECT_TRUE(pocket->firstCarName.empty());
  // Exactly one warning: the crate gets it for its tag, while the untagged rock is passed over in
  // silence.
  EXPECT_EQ(world.CountLines(LogType::Warning, "belongs to no car"), 1);

  // With no hinge, both cars still go through the pocket; the limits cannot be set, and that is
  // logged once instead.
  pocket->hinge = nullptr;
  Put(enemy, {0, 0});
  Steps(world, 1);
  Put(player, {0, 0});
  Steps(world, 1);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(world.CountLines(LogType::Warning, "no hinge"), 1);
}

// Uses the base fixture directly because the prefab brings its own tub, hinge and zone. Here the
// cars really fall, which the bare setup with its teleports does not show.
TEST_F(TriggerTestBase, TheShippedPocketCatchesBothCars) {
  Physics(world).SetGravity({0, -9.81f});
  auto prefab = world.Assets().Load<Prefab>("Prefabs/Arena/Pocket");
  ASSERT_NE(prefab, nullptr);
  // Placed as it is made: the hinge pins the tub to the world where it was created.
  GameObject* pocketObj = world.Instantiate(*prefab, {0, -10, 0}, glm::quat(1, 0, 0, 0));
  auto* pocket = pocketObj->GetComponentInChildren<AccountTrigger>();
  ASSERT_NE(pocket, nullptr);
  // Checks that the prefab's references are filled in before the lines below dereference them.
  ASSERT_TRUE(pocket->pocketRigid && pocket->hinge);
  EXPECT_TRUE(pocket->pocketRigid->freezeRotation());
  Put(player, {-30, 0});
  // Without its gravity the player waits at x -30 while the enemy drops; otherwise it would fall
  // for the same two seconds.
  player->mRigid->SetGravityScale(0);
  Put(enemy, {0, -6});
  // Falling the 4 units from y -6 to the tub's origin at -10 takes about 0.9 s, so two seconds
  // also leave time to settle.
  world.StepSeconds(2);
  EXPECT_EQ(reports, (std::vector<std::string>{"Enemy"}));
  EXPECT_FALSE(pocket->pocketRigid->freezeRotation());
  EXPECT_LT(enemy->transform().position().y, -9.0f) << "it lies in the tub";
  player->mRigid->SetGravityScale(1);
  Put(player, {0.3f, -5});
  world.StepSeconds(2);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(pocket->hinge->limits().min, pocket->endAngleLimit.x);
  EXPECT_FLOAT_EQ(pocket->hinge->limits().max, pocket->endAngleLimit.y);
}

// ---- edges and the border ----

class EdgeTriggerTest : public TriggerTestBase {
 protected:
  // Builds a trigger box whose tag decides the behaviour: "Wall" pulses a flag on the car,
  // "Border" restarts cars and removes pieces.
  EdgeTrigger* MakeEdge(const std::string& name, glm::vec2 at, glm::vec2 size, const std::string& tag) {
    GameObject* o = MakeBox(world, name, at, size, std::nullopt, true);
    o->tag = tag;
    return o->AddComponent<EdgeTrigger>();
  }
  MgrData* data = App::GetData();
};

// The wall covers x -31 to -29 and the car stays in it for all four steps, yet the flag is up
// after the first step only.
TEST_F(EdgeTriggerTest, TouchingAnEdgeIsAOneStepPulse) {
  MakeEdge("EdgeLeft", {-30, 0}, {2, 10}, "Wall");
  Steps(world, 1);
  Put(enemy, {-29, 0});
  std::vector<bool> flags;
  for (int i = 0; i < 4; ++i) {
    Steps(world, 1);
    flags.push_back(enemy->isTouchEdge);
  }
  EXPECT_EQ(flags, (std::vector<bool>{true, false, false, false}));
  // The pulse has already ended, so the flag is raised by hand; only then can the check below show
  // that leaving clears it.
  enemy->isTouchEdge = true;  // whatever the car did meanwhile
  Put(enemy, {10, 0});
  Steps(world, 1);
  EXPECT_FALSE(enemy->isTouchEdge) << "leaving clears it";
  EXPECT_FALSE(enemy->IsRestarting()) << "an edge never restarts";
}

TEST_F(EdgeTriggerTest, ABorderRestartsACarOncePerCrossing) {
  // A wide border that also holds the car's start, so the car is still inside once its
  // restart has run; only its way in restarts it.
  MakeEdge("Border", {0, -40}, {60, 20}, "Border");
  enemy->startPosition = {5, -40, 0};
  Steps(world, 1);
  Put(enemy, {-20, -40});
  Steps(world, 1);
  EXPECT_TRUE(enemy->IsRestarting());
  EXPECT_FLOAT_EQ(enemy->transform().position().x, 5.0f);
  // Long enough for the restart to finish. The car now stands at its start inside the border, so a
  // restart triggered by staying there would still show.
  world.StepSeconds(1.5);
  EXPECT_FALSE(enemy->IsRestarting());
  Put(enemy, {10, 0});  // out
  Steps(world, 2);
  EXPECT_FALSE(enemy->IsRestarting()) << "leaving the border does not restart again";
  EXPECT_FLOAT_EQ(enemy->transform().position().x, 10.0f);
}

TEST_F(EdgeTriggerTest, ABorderRemovesObstaclesAndLoosePiecesCountingOnlyCountedOnes) {
  // On the floor layer, as the arenas have it, so pieces that touch only floors meet it too.
  MakeEdge("Border", {0, -40}, {60, 4}, "Border")->gameObject().layer = world.Layers().NameToLayer("Floor");
  Steps(world, 1);
  // Makes a small square at y 0, far above the border's top at -38. A null layer leaves the object
  // on the layer it was made with.
  auto piece = [&](const std::string& name, const std::string& tag, const char* layer, float x) {
    GameObject* o = MakeBox(world, name, {x, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
    o->tag = tag;
    if (layer) o->layer = world.Layers().NameToLayer(layer);
    return o;
  };
  GameObject* stone = piece("Stone", "Obstacle", nullptr, -20);
  GameObject* ball = piece("CannonBall", "Obstacle", nullptr, -15);
  GameObject* prop = piece("Coin", "Prop", nullptr, -10);
  GameObject* chip = piece("Chip", "Untagged", "PlatChip", -5);
  GameObject* crumb = piece("Crumb", "Untagged", "FloorOnly", 0);
  GameObject* keep = piece("Plank", "Untagged", nullptr, 5);
  // Marks the stone only; the ball has the same tag but no mark. The count is set after this call,
  // so going from 3 to 2 means exactly one decrement.
  CountedObstacle::Count(stone);
  data->obstacleNum = 3;  // two more counted obstacles elsewhere in the arena
  // Held by Ref: a removed piece may already be freed when the step's frame ends.
  auto gone = [](const Ref<GameObject>& r) { return !r || r->IsDestroying(); };
  Ref<GameObject> stoneRef(stone), ballRef(ball), propRef(prop), chipRef(chip), crumbRef(crumb), keepRef(keep);
  for (GameObject* o : {stone, ball, prop, chip, crumb, keep}) {
    // Keeps each x, so the pieces stay 5 apart and meet the border but not each other.
    glm::vec3 p = o->transform().position();
    o->transform().SetPosition({p.x, -40, 0});
  }
  Steps(world, 1);
  EXPECT_TRUE(gone(stoneRef));
  EXPECT_TRUE(gone(ballRef));
  EXPECT_EQ(data->obstacleNum, 2) << "only the counted obstacle lowers the count";
  // Stops the test here if the piece is gone, since the loop below dereferences the references.
  ASSERT_FALSE(gone(propRef)) << "pieces go when they leave, not when they enter";
  for (const Ref<GameObject>& r : {propRef, chipRef, crumbRef, keepRef}) {
    ASSERT_FALSE(gone(r));
    glm::vec3 p = r->transform().position();
    // Below the border's bottom at -42, so the next step reports each piece leaving.
    r->transform().SetPosition({p.x, -60, 0});
  }
  Steps(world, 1);
  EXPECT_TRUE(gone(propRef));
  EXPECT_TRUE(gone(chipRef));
  EXPECT_TRUE(gone(crumbRef));
  // The plank has neither the Prop tag nor one of the two loose-piece layers, so crossing the
  // border leaves it alone.
  EXPECT_FALSE(gone(keepRef));
  EXPECT_EQ(data->obstacleNum, 2);
}

// ---- reset zone ----

class TriggerResetPosTest : public TriggerTestBase {
 protected:
  // The zone covers y -22 to -18 and the reset point lies outside it, so a reset does not cause
  // another entry.
  void SetUp() override {
    TriggerTestBase::SetUp();
    control = world.CreateGameObject("UserControl")->AddComponent<UserControlManager>();
    GameObject* zone = MakeBox(world, "ResetZone", {0, -20}, {10, 4}, std::nullopt, true);
    reset = zone->AddComponent<TriggerResetPos>();
    reset->resetPos = {2, 3, 0};
    reset->resetAngle = {0, 0, 15};
    Steps(world, 1);
    // The input has to start locked, or the unlocking checked later would show nothing.
    ASSERT_TRUE(control->isLockMove);
  }
  UserControlManager* control = nullptr;
  TriggerResetPos* reset = nullptr;
};

// Each entry starts its own one-second wait. With entries at 0 and about 0.54 s, the check at
// about 1.04 s sees only the first reset, and the one at about 1.64 s sees the second.
TEST_F(TriggerResetPosTest, EachEntryOfThePlayerIsResetASecondLater) {
  Put(enemy, {0, -20});
  Steps(world, 1);
  world.StepSeconds(1.2);
  EXPECT_FLOAT_EQ(enemy->transform().position().y, -20.0f) << "the enemy is never reset";
  EXPECT_TRUE(control->isLockMove);

  Put(player, {0, -20});
  Steps(world, 1);  // entry 1
  player->mRigid->SetVelocity({1, 0});
  world.StepSeconds(0.5);
  Put(player, {0, 0});
  Steps(world, 1);
  Put(player, {1, -20});
  Steps(world, 1);  // entry 2, about 0.54 s later
  world.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(player->transform().position().x, 2.0f) << "first reset";
  EXPECT_NEAR(player->transform().localEulerAngles().z, 15.0f, 1e-3);
  EXPECT_FALSE(control->isLockMove);
  EXPECT_FALSE(control->isLockJump);
  // Moves the car off the reset point, so that being back at x 2 can only come from the second
  // reset.
  Put(player, {-3, 9});
  world.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(player->transform().position().x, 2.0f) << "second reset, a second after its own entry";
  EXPECT_EQ(player->mRigid->velocity(), glm::vec2(0, 0));
}

// A car's wheels are bodies of their own: they come back with it instead of holding it
// where it fell.
TEST_F(TriggerResetPosTest, TheCarsWheelsComeBackWithIt) {
  GameObject* wheel = MakeBox(world, "Wheel", {-10, -1.3f}, {0.6f, 0.6f});
  wheel->tag = "CarAcce";
  wheel->transform().SetParent(&player->transform(), true);
  Put(player, {0, -20});
  // Puts the wheel 1.3 below the car again, as the two were before the fall; being a body of its
  // own, it is placed separately.
  wheel->transform().SetPosition({0, -21.3f, 0});
  Steps(world, 1);
  world.StepSeconds(1.1);
  ASSERT_NEAR(player->transform().position().x, 2.0f, 1e-3);
  Steps(world, 2);  // the physics has written the bodies' poses back
  const glm::vec3 offset = wheel->transform().position() - player->transform().position();
  // The wheel belongs 1.3 from the car, so 1.5 allows a little drift but not a wheel still in the
  // zone, more than 20 units away.
  EXPECT_LT(glm::length(glm::vec2(offset)), 1.5f) << "beside the car, not left in the zone";
}

// Moving the car and unlocking the input are decided separately: once the round is over the car is
// still put back, but both locks stay.
TEST_F(TriggerResetPosTest, ARoundThatEndedMeanwhileKeepsTheInputLocked) {
  Put(player, {0, -20});
  Steps(world, 1);
  enemy->OnOut(false);  // the enemy falls out while the reset waits
  world.StepSeconds(1.2);
  EXPECT_FLOAT_EQ(player->transform().position().x, 2.0f) << "the reset itself still happens";
  EXPECT_TRUE(control->isLockMove);
  EXPECT_TRUE(control->isLockJump);
}

TEST_F(TriggerResetPosTest, AGoneCarStillUnlocksAndAMissingControlIsReported) {
  Put(player, {0, -20});
  Steps(world, 1);
  world.Destroy(&player->gameObject());
  // The shared onOut action tests this pointer, so it must not keep pointing at the destroyed car.
  player = nullptr;
  world.StepSeconds(1.2);
  EXPECT_FALSE(control->isLockMove);

  // The first half unlocked the input; locking it again restores the starting state for the second
  // half.
  control->SetInputLocked(true);
  Put(enemy, {50, 0});
  CarClass* second = MakeTestCar(world, "Player", {30, 0}, carBase);
  world.Destroy(&control->gameObject());
  // Lets the destruction of the control take effect before the new player enters the zone.
  Steps(world, 1);
  second->transform().SetPosition({0, -20, 0});
  Steps(world, 1);
  world.StepSeconds(1.2);
  EXPECT_EQ(world.CountLines(LogType::Error, "no UserControlManager"), 1);
}

}  // namespace
}  // namespace dino::test
