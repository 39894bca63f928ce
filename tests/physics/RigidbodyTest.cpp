/*
 * Drives Rigidbody2D and its colliders through small scenes and checks that Box2D bodies,
 * transforms and mass data stay in agreement. Each test builds a world of its own and lets time
 * pass only through Steps, so a value read with no Steps call in between must have changed at
 * once. The expected numbers rest on a step of 0.02 s and on MakeBox giving a dynamic body when no
 * type is named.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "physics/PhysicsKit.h"

namespace dino::test {
namespace {

TEST(RigidbodyTest, BodiesAndTransformsAgree) {
  TestWorld world;
  MakeFloor(world);
  GameObject* box = MakeBox(world, "Box", {0, 3}, {1, 1});
  auto* rb = box->GetComponent<Rigidbody2D>();
  // Two seconds for a fall of 2.5 units; the box is 1 high, so its centre comes to rest at 0.5
  // over a floor whose top is at 0.
  Steps(world, 100);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);  // fell and rests on the floor

  // A write to the transform moves the body at once.
  box->transform().SetPosition({4, 6, 0});
  EXPECT_NEAR(rb->position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(rb->position().y, 6.0f, 1e-5f);
  box->transform().SetEulerAngles({0, 0, 30});
  EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);

  // A kinematic body under a moving parent follows it.
  GameObject* arm = world.CreateGameObject("Arm");
  GameObject* hand = MakeBox(world, "Hand", {1, 10}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
  hand->transform().SetParent(&arm->transform());
  // The arm has no body, so the hand's body can learn of the move only through the transform
  // hierarchy: 1 + 3 = 4.
  arm->transform().SetPosition({3, 0, 0});
  Steps(world, 1);
  EXPECT_NEAR(hand->GetComponent<Rigidbody2D>()->position().x, 4.0f, 1e-4f);
}

TEST(RigidbodyTest, ScaleScalesAndMirrorsShapes) {
  TestWorld world;
  GameObject* go = world.CreateGameObject("Wide");
  go->transform().SetLocalScale({-2, 3, 1});
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetOffset({1, 0});
  glm::vec2 lo, hi;
  box->GetBounds(lo, hi);
  constexpr float kSkin = 0.011f;  // Box2D's polygon radius
  EXPECT_NEAR(lo.x, -3.0f, kSkin);  // offset mirrored to x = -2, width 2
  EXPECT_NEAR(hi.x, -1.0f, kSkin);
  EXPECT_NEAR(hi.y - lo.y, 3.0f, 2 * kSkin);
}

TEST(RigidbodyTest, FrozenAxesHoldUnderPushes) {
  TestWorld world;
  // Far enough down that the box never lands: when y holds still later, the constraint does it and
  // no contact.
  MakeFloor(world, -20);
  GameObject* a = MakeBox(world, "A", {0, 5}, {1, 1});
  auto* rb = a->GetComponent<Rigidbody2D>();
  rb->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
  rb->AddForce({50, 0}, ForceMode2D::Impulse);
  for (int i = 0; i < 20; ++i) {
    rb->AddForce({100, 0});
    Steps(world, 1);
  }
  EXPECT_NEAR(a->transform().position().x, 0.0f, 1e-4f);
  EXPECT_LT(a->transform().position().y, 4.5f);  // y is free: it falls

  rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  float y = a->transform().position().y;
  rb->AddTorque(100, ForceMode2D::Impulse);
  Steps(world, 10);
  EXPECT_NEAR(a->transform().position().y, y, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 0.0f, 1e-3f);

  // Ten steps from rest fall about 0.2 units under ordinary gravity, so a drop of 0.1 shows the
  // body is free again.
  rb->SetConstraints(RigidbodyConstraints2D::None);
  Steps(world, 10);
  EXPECT_LT(a->transform().position().y, y - 0.1f);
}

TEST(RigidbodyTest, MassAndCentreOverridesSurviveColliderChangesAndRotationFreeze) {
  TestWorld world;
  GameObject* car = MakeBox(world, "Car", {0, 0}, {4, 1});
  auto* rb = car->GetComponent<Rigidbody2D>();
  rb->SetMass(7);
  rb->SetCenterOfMass({0.5f, -0.25f});
  car->AddComponent<CircleCollider2D>()->SetRadius(2);
  EXPECT_FLOAT_EQ(rb->mass(), 7);
  EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-6f);
  EXPECT_NEAR(rb->centerOfMass().y, -0.25f, 1e-6f);
  EXPECT_GT(rb->inertia(), 0);

  // In Box2D, changing fixed rotation or the body type recomputes the mass from the fixtures, so
  // the overrides have to be put back after each such call.
  rb->SetFreezeRotation(true);
  EXPECT_FLOAT_EQ(rb->mass(), 7);
  EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-6f);
  rb->SetFreezeRotation(false);
  EXPECT_FLOAT_EQ(rb->mass(), 7);
  EXPECT_GT(rb->inertia(), 0);

  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(rb->mass(), 7);

  // The box gives 4 and the circle of radius 2 about 12.57; their overlap counts twice, once per
  // shape, for about 16.57.
  rb->SetUseAutoMass(true);
  EXPECT_NEAR(rb->mass(), 4 * 1 + 3.14159f * 4, 1e-2f);  // density 1 times the areas
}

TEST(RigidbodyTest, BodyTypeSwitchKeepsTheVelocityRules) {
  TestWorld world;
  GameObject* go = MakeBox(world, "Bubble", {0, 0}, {1, 1});
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetVelocity({1, 0});
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  Steps(world, 50);  // no gravity on kinematic bodies; the velocity is kept
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
  EXPECT_NEAR(go->transform().position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(go->transform().position().y, 0.0f, 1e-5f);

  rb->SetBodyType(RigidbodyType2D::Static);
  EXPECT_EQ(rb->velocity(), glm::vec2(0, 0));
  rb->SetVelocity({3, 3});  // ignored on a static body
  Steps(world, 5);
  EXPECT_NEAR(go->transform().position().x, 1.0f, 1e-3f);

  rb->SetBodyType(RigidbodyType2D::Dynamic);
  Steps(world, 5);
  EXPECT_LT(rb->velocity().y, -0.5f);  // gravity again
}

// A force acts on the next step only; one added outside the physics phase waits for it.
TEST(RigidbodyTest, ForcesActForOneStep) {
  TestWorld world;
  Physics(world).SetGravity({0, 0});
  GameObject* go = MakeBox(world, "Puck", {0, 0}, {1, 1});
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetMass(2);
  // With no drag and no gravity, the velocity can change only through the forces below.
  rb->SetDrag(0);
  rb->AddForce({10, 0});
  rb->AddForce({10, 0});  // accumulates
  Steps(world, 1);
  EXPECT_NEAR(rb->velocity().x, 20.0f / 2 * 0.02f, 1e-5f);
  // A force kept beyond its step would bring the velocity to 0.8 here.
  Steps(world, 3);
  EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-5f);
  rb->AddForce({0, 4}, ForceMode2D::Impulse);
  // An impulse needs no step: 4 / mass 2 = 2.
  EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-5f);
  rb->AddTorque(1);
  Steps(world, 1);
  EXPECT_GT(rb->angularVelocity(), 0);
}

TEST(RigidbodyTest, ColliderOnAChildMovesFromGroundToTheNewBody) {
  TestWorld world;
  GameObject* root = world.CreateGameObject("Root");
  GameObject* child = world.CreateGameObject("Child", &root->transform());
  auto* circle = child->AddComponent<CircleCollider2D>();
  EXPECT_EQ(circle->attachedRigidbody(), nullptr);
  auto* rb = root->AddComponent<Rigidbody2D>();
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  rb->SetEnabled(false);
  EXPECT_EQ(circle->attachedRigidbody(), nullptr);
  // Handing the collider over and back neither loses its fixture nor doubles it.
  EXPECT_EQ(circle->fixtures().size(), 1u);
}

}  // namespace
}  // namespace dino::test
