#include <gtest/gtest.h>

#include "physics/PhysicsKit.h"

namespace dino::test {
namespace {

class ContactTest : public ::testing::Test {
 protected:
  // A box resting on the floor from the first step on (it starts touching).
  void SetUp() override {
    floor = MakeFloor(world);
    box = MakeBox(world, "Box", {0, 0.5f}, {1, 1});
    onBox = box->AddComponent<ReportRecorder>();
    onFloor = floor->AddComponent<ReportRecorder>();
  }
  TestWorld world;
  GameObject* floor = nullptr;
  GameObject* box = nullptr;
  ReportRecorder* onBox = nullptr;
  ReportRecorder* onFloor = nullptr;
};

TEST_F(ContactTest, EnterThenStayFromTheNextStepThenExitWhenDisabled) {
  Steps(world, 3);
  EXPECT_EQ(onBox->events, (std::vector<std::string>{"CollisionEnter:Floor@1", "CollisionStay:Floor@2",
                                                     "CollisionStay:Floor@3"}));
  EXPECT_EQ(onFloor->events.front(), "CollisionEnter:Box@1");

  box->GetComponent<BoxCollider2D>()->SetEnabled(false);
  // The exit goes out at once, while the collider still exists; nothing follows.
  EXPECT_EQ(onFloor->events.back(), "CollisionExit:Box@3");
  Steps(world, 2);
  EXPECT_EQ(onFloor->Count("CollisionExit"), 1);
  EXPECT_EQ(onFloor->Count("CollisionStay"), 2);
}

TEST_F(ContactTest, ExitWhenTheOtherIsDestroyedOrDeactivated) {
  GameObject* second = MakeBox(world, "Second", {3, 0.5f}, {1, 1});
  Steps(world, 2);
  world.Destroy(box);
  Steps(world, 1);  // destroyed at the end of this frame
  EXPECT_EQ(onFloor->Count("CollisionExit:Box"), 1);
  second->SetActive(false);
  EXPECT_EQ(onFloor->Count("CollisionExit:Second"), 1);
  int stays = onFloor->Count("CollisionStay");
  Steps(world, 2);
  EXPECT_EQ(onFloor->Count("CollisionStay"), stays);
  EXPECT_EQ(Physics(world).pairCount(), 0u);
}

TEST_F(ContactTest, CollisionCarriesTheOtherSideAndContactPoints) {
  box->transform().SetPosition({0, 2, 0});
  box->GetComponent<Rigidbody2D>()->SetVelocity({0, -5});
  for (int i = 0; i < 50 && onBox->Count("CollisionEnter") == 0; ++i) Steps(world, 1);
  ASSERT_EQ(onBox->Count("CollisionEnter"), 1);
  const Collision2D& c = onBox->lastCollisions.front();
  EXPECT_EQ(c.collider, floor->GetComponent<BoxCollider2D>());
  EXPECT_EQ(c.otherCollider, box->GetComponent<BoxCollider2D>());
  EXPECT_EQ(c.rigidbody, nullptr);  // the floor is static
  EXPECT_EQ(c.otherRigidbody, box->GetComponent<Rigidbody2D>());
  EXPECT_GT(c.relativeVelocity.y, 4.0f);  // the floor comes at the box from below
  ASSERT_FALSE(onBox->lastPoints.empty());
  for (auto& p : onBox->lastPoints) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // away from the floor, towards the box
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
  }
}

// Destroys whatever it touches, as a hazard does.
class Destroyer : public Behaviour {
 public:
  int enters = 0;
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++enters;
    world().Destroy(c.gameObject);
    // Handlers may also reshape the world right away.
    GameObject* spawned = world().CreateGameObject("Spawned");
    spawned->AddComponent<Rigidbody2D>();
    spawned->AddComponent<CircleCollider2D>();
    spawned->transform().SetPosition({10, 10, 0});
  }
};

TEST_F(ContactTest, HandlerMayDestroyTheOtherBodyAndCreateNewOnes) {
  auto* hazard = floor->AddComponent<Destroyer>();
  GameObject* other = MakeBox(world, "Other", {2, 0.5f}, {1, 1});
  Ref<GameObject> a(box), b(other);
  Steps(world, 1);
  EXPECT_EQ(hazard->enters, 2);
  Steps(world, 2);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(onFloor->Count("CollisionExit"), 2);
  EXPECT_EQ(world.CountLines(LogType::Exception), 0);
  EXPECT_EQ(Physics(world).bodyCount(), 3u);  // the two spawned bodies and the floor's ground
}

TEST(CompoundContactTest, ChildColliderReportsReachTheBodysObject) {
  TestWorld world;
  MakeFloor(world);
  GameObject* car = world.CreateGameObject("Car");
  car->transform().SetPosition({0, 2, 0});
  car->AddComponent<Rigidbody2D>();
  car->AddComponent<BoxCollider2D>()->SetSize({2, 0.5f});
  GameObject* bumper = world.CreateGameObject("Bumper", &car->transform());
  bumper->transform().SetLocalPosition({0, -1, 0});
  bumper->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  auto* onCar = car->AddComponent<ReportRecorder>();
  auto* onBumper = bumper->AddComponent<ReportRecorder>();

  EXPECT_EQ(bumper->GetComponent<CircleCollider2D>()->attachedRigidbody(), car->GetComponent<Rigidbody2D>());
  Steps(world, 40);
  ASSERT_GE(onBumper->Count("CollisionEnter:Floor"), 1);
  EXPECT_EQ(onCar->Count("CollisionEnter:Floor"), onBumper->Count("CollisionEnter:Floor"));
  EXPECT_EQ(onCar->lastCollisions.front().otherCollider, bumper->GetComponent<CircleCollider2D>());
  // The bumper holds the car up: the car's own box never reaches the floor.
  EXPECT_NEAR(car->transform().position().y, 1.5f, 0.05f);

  // Moving the child moves its shape on the body.
  bumper->transform().SetLocalPosition({0, -2, 0});
  Steps(world, 60);
  EXPECT_NEAR(car->transform().position().y, 2.5f, 0.05f);
}

}  // namespace
}  // namespace dino::test
