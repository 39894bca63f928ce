// Fired obstacles and the small triggers: touches by two cars, the snowball's time-out, the
// burst effect, the count kept once per obstacle whoever removes it, the held snowball, and
// the platform, tassel, feather and alarm triggers.
#include <gtest/gtest.h>

#include "core/App.h"
#include "core/CountedObstacle.h"
#include "core/MgrData.h"
#include "objects/BallCheck.h"
#include "objects/BombEffectClose.h"
#include "objects/EdgeTrigger.h"
#include "objects/FeatherMove.h"
#include "objects/ObstacleBallCheck.h"
#include "objects/PlatformController.h"
#include "objects/SnowBall.h"
#include "objects/TasselsCheck.h"
#include "objects/TriggerSwitch.h"
#include "physics/PhysicsKit.h"
#include "platform/data/Prefab.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Sounds.h"
#include "support/TestCars.h"

namespace dino::test {
namespace {

// The cars stand 20 units to either side and gravity is off, so they do not run into an obstacle
// at the origin by themselves. Most tests call the contact and trigger handlers directly, which
// fixes the order of touches exactly.
class ObstacleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics(world).SetGravity({0, 0});
    data = App::GetData();
    // The count lives in the data that App hands out, not in the fixture, so it is set to a known
    // value before each test.
    data->obstacleNum = 0;
    propBase = world.CreateGameObject("PropBase");
    player = MakeTestCar(world, "Player", {-20, 0});
    enemy = MakeTestCar(world, "Enemy", {20, 0});
    // The wheel has a body and a tag of its own and is only a child of the player. A touch by it
    // must be traced back to the car it hangs on, not taken for a second car.
    GameObject* wheel = MakeBox(world, "Wheel", {0, 0}, {0.8f, 0.8f}, RigidbodyType2D::Dynamic);
    wheel->tag = "CarAcce";
    wheel->transform().SetParent(&player->transform(), false);
    playerWheel = wheel->GetComponent<Collider2D>();
  }

  // What an arena's shot does: make, name, parent, count.
  ObstacleBallCheck* Fire(const std::string& name, glm::vec2 at = {0, 0}) {
    // The order matters: the name is set after Instantiate, so code that runs while the object is
    // being made does not see it yet, and the count follows once the obstacle is named and
    // parented.
    auto prefab = world.Assets().Load<Prefab>("Prefabs/Obstacles/SnowBallObstacle");
    GameObject* o = world.Instantiate(*prefab, {at.x, at.y, 0}, glm::quat(1, 0, 0, 0), &propBase->transform());
    o->name = name;
    CountedObstacle::Count(o);
    return o->GetComponent<ObstacleBallCheck>();
  }
  static Collider2D* ColliderOf(CarClass* car) { return car->gameObject().GetComponentInChildren<Collider2D>(); }
  int Effects() {
    int n = 0;
    // Only direct children of the prop root are looked at, so an effect left elsewhere in the
    // scene counts as missing. Effects already being destroyed are skipped because they stay in
    // the list until the removal is carried out.
    for (Transform* t : propBase->transform().children())
      if (t->gameObject().GetComponent<BombEffectClose>() && !t->gameObject().IsDestroying()) ++n;
    return n;
  }

  TestWorld world;
  MgrData* data = nullptr;
  GameObject* propBase = nullptr;
  CarClass* player = nullptr;
  CarClass* enemy = nullptr;
  Collider2D* playerWheel = nullptr;
};

// The arena names its snowball only after making it: the time-out is decided at Start.
TEST_F(ObstacleTest, ASnowballNamedAfterItsMakingTimesOutAndItsBurstEndsUnderThePropRoot) {
  ObstacleBallCheck* ball = Fire("Obstacle_SnowBall");
  Ref<GameObject> ballObject(&ball->gameObject());
  EXPECT_EQ(data->obstacleNum, 1);
  // The two steps bracket the time-out: 0.1 s before delayTime the ball must still exist, 0.05 s
  // after it the ball must be gone.
  world.StepSeconds(ball->delayTime - 0.1);
  EXPECT_TRUE(ballObject);
  world.StepSeconds(0.15);
  EXPECT_FALSE(ballObject);
  EXPECT_EQ(data->obstacleNum, 0);
  EXPECT_EQ(CountSound(world, "snowball_big_crach"), 1);
  EXPECT_EQ(Effects(), 1);  // under the prop root, so the round clear reaches it
  world.StepSeconds(0.5);   // its animation has played once and stopped on its last frame
  EXPECT_EQ(Effects(), 0);
}

TEST_F(ObstacleTest, OnlySnowballsTimeOut) {
  // All three come from the same prefab as the snowball, so the name alone decides that they stay
  // for the whole 30 s.
  for (const char* name : {"Obstacle_IndianBall", "Obstacle_LifeBelt", "Obstacle_SpringBall"}) Fire(name);
  world.StepSeconds(30);
  EXPECT_EQ(propBase->transform().childCount(), 3);
  EXPECT_EQ(data->obstacleNum, 3);
}

TEST_F(ObstacleTest, TwoDifferentCarsPressingAtOnceBurstItOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, int>> steps;  // (enter?, who: 0 player body, 1 player wheel, 2 enemy)
    bool bursts;
  };
  // The rule in these cases is that two different cars must be pressing at the same moment.
  // Letting go takes a car off the list: in the fourth case the player has left when the enemy
  // arrives, so only one car presses and the ball holds.
  const std::vector<Case> cases = {
      {"body and wheel of one car count once", {{true, 0}, {true, 1}}, false},
      {"touch, let go, touch again", {{true, 0}, {false, 0}, {true, 0}}, false},
      {"a second car while the first still presses", {{true, 0}, {true, 2}}, true},
      {"a second car after the first let go", {{true, 0}, {false, 0}, {true, 2}}, false},
      {"the wheel then the other car", {{true, 1}, {true, 2}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case without a burst ends with the ball still counted, so the count is reset rather than
    // carried into the next case.
    data->obstacleNum = 0;
    ObstacleBallCheck* ball = Fire("Obstacle_SnowBall");
    Ref<GameObject> ballObject(&ball->gameObject());
    // The order must match the numbers used in the steps: 0 body, 1 wheel, 2 enemy.
    Collider2D* who[] = {ColliderOf(player), playerWheel, ColliderOf(enemy)};
    // No frame is stepped between the touches, so the result depends on the remembered touches
    // alone and not on the physics.
    for (auto [enter, i] : c.steps) {
      if (enter)
        ball->OnCollisionEnter2D(ContactWith(who[i]));
      else
        ball->OnCollisionExit2D(ContactWith(who[i]));
    }
    if (c.bursts) {
      // Further presses after a burst change nothing.
      ball->OnCollisionEnter2D(ContactWith(who[0]));
      // The burst ball is destroyed only when a frame is stepped, so it can still receive contacts
      // here. Both cars press again, which without a guard would lower the count and add a second
      // sound and effect.
      ball->OnCollisionEnter2D(ContactWith(who[2]));
    }
    world.StepFrames(1);
    EXPECT_EQ(!ballObject, c.bursts);
    EXPECT_EQ(data->obstacleNum, c.bursts ? 0 : 1);
    EXPECT_EQ(CountSound(world, "snowball_big_crach"), c.bursts ? 1 : 0);
    EXPECT_EQ(Effects(), c.bursts ? 1 : 0);
    if (ballObject) world.Destroy(ballObject.Get());
    // Destroy only marks the objects, so the child list can be walked while its entries are being
    // removed. The second that follows carries the removal out and lets the burst sound end, so
    // the next case counts from silence.
    for (Transform* t : propBase->transform().children()) world.Destroy(&t->gameObject());
    world.StepSeconds(1);
  }
}

// Burst, catcher and border may all reach one obstacle in the same step; the count drops once.
TEST_F(ObstacleTest, TheCountDropsOncePerObstacleWhateverRemovesItAndNeverBelowZero) {
  // The first ball is asked to go four times within one frame: by the burst, twice by the catcher
  // and once by the border. The count goes from 2 to 1 and must stay there; one drop per request
  // would use up the second ball's share as well.
  ObstacleBallCheck* a = Fire("Obstacle_SnowBall");
  Fire("Obstacle_SnowBall", {5, 0});
  ASSERT_EQ(data->obstacleNum, 2);
  auto* catcher = MakeBox(world, "Catcher", {0, -10}, {4, 1}, std::nullopt, true)->AddComponent<BallCheck>();
  GameObject* borderObject = MakeBox(world, "Border", {0, -12}, {40, 1}, std::nullopt, true);
  borderObject->tag = "Border";
  auto* border = borderObject->AddComponent<EdgeTrigger>();
  Collider2D* collider = a->gameObject().GetComponent<Collider2D>();
  // Two different names are enough for a burst, as with two cars pressing; no contact is needed.
  a->RegisterTouch("Player");
  a->RegisterTouch("Enemy");
  catcher->OnTriggerEnter2D(collider);
  catcher->OnTriggerEnter2D(collider);
  border->OnTriggerEnter2D(collider);
  world.StepFrames(1);
  EXPECT_EQ(data->obstacleNum, 1);

  // A count already set to 0 by the next round is never driven below it.
  data->obstacleNum = 0;
  // The second ball was counted when fired and is still there, so its removal would take the count
  // to -1. The tag check keeps the catcher away from the burst effect, which sits under the same
  // root.
  for (Transform* t : propBase->transform().children())
    if (t->gameObject().CompareTag("Obstacle")) catcher->OnTriggerEnter2D(t->gameObject().GetComponent<Collider2D>());
  world.StepFrames(1);
  EXPECT_EQ(data->obstacleNum, 0);
}

TEST_F(ObstacleTest, ImpactSoundsByKind) {
  struct Case {
    const char* name;
    const char* onCar;    // prefix of the takes, or "" for none
    const char* onFloor;  // clip on the first landing, or ""
  };
  const std::vector<Case> cases = {
      {"Obstacle_SnowBall", "snowball_crach", "snowball_big_fall"},
      {"Obstacle_IndianBall", "", "wood_crash"},
      {"Obstacle_LifeBelt", "balloon_", ""},
      {"Obstacle_SpringBall", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a world of its own, so the sound totals hold nothing from the case before or
    // from the fixture's world.
    TestWorld w;
    Physics(w).SetGravity({0, 0});
    GameObject* f = MakeBox(w, "Floor", {0, -30}, {4, 1}, std::nullopt);
    f->tag = "Floor";
    CarClass* car = MakeTestCar(w, "Player", {-20, 0});
    auto prefab = w.Assets().Load<Prefab>("Prefabs/Obstacles/SnowBallObstacle");
    GameObject* o = w.Instantiate(*prefab);
    o->name = c.name;
    auto* ball = o->GetComponent<ObstacleBallCheck>();
    ball->OnCollisionEnter2D(ContactWith(ColliderOf(car)));
    if (*c.onCar) {
      EXPECT_EQ(CountSoundsLike(w, c.onCar), 1);
    }
    // The total is compared as well as the named clip, so an extra sound of another name fails
    // too.
    EXPECT_EQ(SoundsNow(w).size(), *c.onCar ? 1u : 0u);
    ball->OnCollisionEnter2D(ContactWith(f->GetComponent<Collider2D>()));
    EXPECT_TRUE(ball->hasLanded);
    // No time has passed, so the car sound is still playing and the two add up: snowball 1 + 1 =
    // 2, IndianBall 0 + 1 = 1, LifeBelt 1 + 0 = 1, SpringBall 0.
    EXPECT_EQ(SoundsNow(w).size(), (*c.onCar ? 1u : 0u) + (*c.onFloor ? 1u : 0u));
    if (*c.onFloor) {
      EXPECT_EQ(CountSound(w, c.onFloor), 1);
    }
    w.StepSeconds(1);  // the sounds end
    ball->OnCollisionEnter2D(ContactWith(f->GetComponent<Collider2D>()));
    EXPECT_TRUE(SoundsNow(w).empty());  // only the first landing sounds
  }
}

TEST_F(ObstacleTest, ABurstEffectEndsWhenItsAnimationHasPlayedOrAtOnceWithoutOne) {
  auto prefab = world.Assets().Load<Prefab>("Prefabs/Obstacles/SnowBurst");
  Ref<GameObject> fx(world.Instantiate(*prefab, &propBase->transform()));
  // The effect must outlast 0.2 s and be gone by 0.4 s, so its end follows the length of the
  // animation.
  world.StepSeconds(0.2);
  EXPECT_TRUE(fx);
  world.StepSeconds(0.2);
  EXPECT_FALSE(fx);

  GameObject* bare = world.CreateGameObject("Bare");
  bare->AddComponent<BombEffectClose>();
  Ref<GameObject> bareRef(bare);
  // Without an animator there is no end to wait for, so the component warns and removes its object
  // instead of leaving it in the scene for good.
  world.StepFrames(2);
  EXPECT_FALSE(bareRef);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no frame animator"));
}

// The held big snowball: every contact crunches, a car (or, while held, a car's part) frees
// it, and only its first landing once free crumbles it.
TEST_F(ObstacleTest, AHeldSnowballIsFreedByACarAndCrumblesOnItsFirstLanding) {
  GameObject* o = world.CreateGameObject("BigSnowBall");
  auto* body = o->AddComponent<Rigidbody2D>();
  body->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  // Two colliders share the object: the solid one takes collisions, the trigger zone notices
  // landings. Crumbling switches off only the solid one, so the zone can still report a second
  // landing.
  auto* solid = o->AddComponent<CircleCollider2D>();
  auto* zone = o->AddComponent<CircleCollider2D>();
  zone->SetIsTrigger(true);
  auto* sprite = o->AddComponent<SpriteRenderer>();
  GameObject* snow = world.CreateGameObject("Snow", &o->transform());
  auto* particles = snow->AddComponent<ParticleSystem>();
  // With the automatic start off, particles playing later can only have been started by the
  // crumbling.
  particles->playOnAwake = false;
  auto* ball = o->AddComponent<SnowBall>();
  GameObject* floor = MakeBox(world, "Floor", {0, -30}, {4, 1}, std::nullopt);
  floor->tag = "Floor";
  GameObject* wall = MakeBox(world, "Wall", {30, 0}, {1, 4}, std::nullopt);

  // The wall is neither car nor floor: it makes the crunch sound but must leave the ball held.
  ball->OnCollisionEnter2D(ContactWith(wall->GetComponent<Collider2D>()));
  EXPECT_EQ(CountSound(world, "snow_ball_crush_2"), 1);
  EXPECT_FALSE(ball->isReleased);
  ball->OnTriggerEnter2D(floor->GetComponent<Collider2D>());  // held: the floor does nothing
  EXPECT_TRUE(solid->enabled());
  // The wheel is only a part of the car, yet while the ball is held it frees it as the car itself
  // would, and the frozen body gets all its movement back.
  ball->OnCollisionEnter2D(ContactWith(playerWheel));
  EXPECT_TRUE(ball->isReleased);
  EXPECT_EQ(body->constraints(), RigidbodyConstraints2D::None);

  Ref<GameObject> ref(o);
  ball->OnTriggerEnter2D(floor->GetComponent<Collider2D>());
  EXPECT_FALSE(solid->enabled());
  EXPECT_TRUE(zone->enabled());
  EXPECT_FALSE(sprite->enabled());
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_EQ(CountSound(world, "snowball_big_fall"), 1);
  world.StepSeconds(1);  // the fall sound has ended; a second landing must not bring it back
  // Stopped by hand so that the emitting check below can tell whether the second landing started
  // the particles again.
  particles->Stop();
  ball->OnTriggerEnter2D(floor->GetComponent<Collider2D>());
  EXPECT_EQ(CountSound(world, "snowball_big_fall"), 0);
  EXPECT_FALSE(particles->isEmitting());
  // This makes 3.1 s since the first landing. The object was still in use after 1 s, so the
  // crumbled ball stays for a while, time for its particles, and is then removed.
  world.StepSeconds(2.1);
  EXPECT_FALSE(ref);
}

TEST_F(ObstacleTest, APlatformSwitchesOffOnceBothCarsPassedButNotForThePropCar) {
  GameObject* plat = MakeBox(world, "Platform", {0, 0}, {4, 1}, std::nullopt);
  auto* zone = plat->AddComponent<BoxCollider2D>();
  zone->SetIsTrigger(true);
  auto* pc = plat->AddComponent<PlatformController>();
  CarClass* propCar = MakeTestCar(world, "PropCar", {40, 0});
  pc->OnTriggerEnter2D(ColliderOf(propCar));
  // The prop car and a repeated touch by the player come first. If either were counted as a second
  // car, the platform would already be off at the next check.
  pc->OnTriggerEnter2D(ColliderOf(player));
  pc->OnTriggerEnter2D(ColliderOf(player));
  world.StepFrames(1);
  EXPECT_TRUE(plat->GetComponent<Collider2D>()->enabled());
  pc->OnTriggerEnter2D(ColliderOf(enemy));
  world.StepFrames(1);
  // The controller removes itself once its work is done, and both the solid box and the trigger
  // zone are switched off with it.
  EXPECT_EQ(plat->GetComponent<PlatformController>(), nullptr);
  for (Collider2D* c : plat->GetComponents<Collider2D>()) EXPECT_FALSE(c->enabled());
}

TEST_F(ObstacleTest, ATasselCarriedOffOneEndComesBackAtTheOtherWheel) {
  GameObject* left = world.CreateGameObject("LeftWheel");
  left->transform().SetPosition({-6, 0, 0});
  GameObject* right = world.CreateGameObject("RightWheel");
  right->transform().SetPosition({6, 0, 0});
  auto* check = world.CreateGameObject("LeftEnd")->AddComponent<TasselsCheck>();
  check->isLeft = true;
  check->leftWheel = left;
  check->rightWheel = right;
  GameObject* tassel = MakeBox(world, "RopeRound", {-6.5f, 1.5f}, {0.3f, 0.3f}, RigidbodyType2D::Kinematic);
  // The depth of 2 differs from the wheels' 0, which shows that only x is taken from the far
  // wheel: (-6.5, 1.5, 2) becomes (6, 1.5, 2).
  tassel->transform().SetPosition({-6.5f, 1.5f, 2});
  check->OnTriggerEnter2D(tassel->GetComponent<Collider2D>());
  EXPECT_EQ(tassel->transform().position(), glm::vec3(6, 1.5f, 2));
  // Made like the tassel and put at the same x and y but with another name, so the name decides
  // that it is left where it is.
  GameObject* other = MakeBox(world, "Leaf", {-6.5f, 1.5f}, {0.3f, 0.3f}, RigidbodyType2D::Kinematic);
  check->OnTriggerEnter2D(other->GetComponent<Collider2D>());
  EXPECT_FLOAT_EQ(other->transform().position().x, -6.5f);
}

TEST_F(ObstacleTest, FeathersSwingForACarLeavingOutwardsOnlyBetweenSwings) {
  GameObject* tuft = world.CreateGameObject("Feathers");
  auto* swing = tuft->AddComponent<TweenRotation>();
  swing->to = {0, 0, 30};
  swing->duration = 0.5f;
  swing->ignoreTimeScale = false;
  // Disabled at first, so that the enabled flag shows whether a swing has been started.
  swing->SetEnabled(false);
  auto* feathers = tuft->AddComponent<FeatherMove>();
  feathers->isLeft = true;

  feathers->OnTriggerExit2D(ColliderOf(player));  // no tweens: nothing to swing, nothing breaks
  feathers->tweens.push_back(swing);
  // A car tagged "Car" without its car component or body is ignored.
  GameObject* stray = MakeBox(world, "Stray", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  stray->tag = "Car";
  feathers->OnTriggerExit2D(stray->GetComponent<Collider2D>());
  EXPECT_FALSE(swing->enabled());

  // With isLeft set, only a car moving towards negative x starts the swing; the sign of the body's
  // velocity decides, not its position.
  player->mRigid->SetVelocity({3, 0});  // leaving to the right: not this tuft's side
  feathers->OnTriggerExit2D(ColliderOf(player));
  EXPECT_FALSE(swing->enabled());
  player->mRigid->SetVelocity({-3, 0});
  feathers->OnTriggerExit2D(ColliderOf(player));
  EXPECT_TRUE(swing->enabled());
  world.StepSeconds(0.2);
  // About 0.2 / 0.5 = 0.4 of the swing is done. A restart on the next exit would throw it back to
  // 0, which would show as a jump.
  const float mid = swing->tweenFactor();
  feathers->OnTriggerExit2D(ColliderOf(player));  // a swing under way is left alone
  EXPECT_NEAR(swing->tweenFactor(), mid, 1e-5f);
  world.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(swing->tweenFactor(), 1);
  // The swing has ended after 0.7 s of its 0.5 s length, so a new exit may start it again, and it
  // must begin from 0 at once, before any frame is stepped.
  feathers->OnTriggerExit2D(ColliderOf(player));
  EXPECT_FLOAT_EQ(swing->tweenFactor(), 0);
  EXPECT_TRUE(swing->enabled());
}

TEST_F(ObstacleTest, AnAlarmSwitchSoundsForCarsOnly) {
  auto* sw = world.CreateGameObject("Switch")->AddComponent<TriggerSwitch>();
  GameObject* rock = MakeBox(world, "Rock", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  // The rock goes first, while no sound is playing, so that silence proves it was ignored. The car
  // then sets off two sounds together, the alarm and one collision take.
  sw->OnTriggerEnter2D(rock->GetComponent<Collider2D>());
  EXPECT_TRUE(SoundsNow(world).empty());
  sw->OnTriggerEnter2D(ColliderOf(player));
  EXPECT_EQ(CountSound(world, "end_alarm"), 1);
  EXPECT_EQ(CountSoundsLike(world, "collide_wall_"), 1);
}

}  // namespace
}  // namespace dino::test
