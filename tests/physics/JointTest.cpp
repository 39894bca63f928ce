/*
 * Exercises wheel, hinge and spring joints by changing their settings while the world runs and
 * checking where the bodies end up. The wheel test also reads the underlying Box2D joint, to see
 * that a setting made on the component arrives there. Results are read after enough steps for the
 * motion to settle or build up.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "physics/PhysicsKit.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace dino::test {
namespace {

// A chassis with two wheels as child bodies, as the cars are built.
struct Car {
  GameObject* body;
  WheelJoint2D* front;
  WheelJoint2D* back;
};

// Each wheel is a child object with its own body, and its local position equals the joint's anchor
// on the chassis, so the suspension starts without offset. The wheel centres start at y = 1.5 -
// 0.6 = 0.9 with radius 0.3, so the car first drops 0.6 to the floor.
Car MakeCar(World& world, float frequency) {
  GameObject* body = MakeBox(world, "Car", {0, 1.5f}, {2, 0.5f});
  Car car{body, nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    GameObject* wheel = world.CreateGameObject(i ? "Back" : "Front", &body->transform());
    wheel->transform().SetLocalPosition({i ? -0.8f : 0.8f, -0.6f, 0});
    wheel->AddComponent<Rigidbody2D>();
    wheel->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    auto* joint = body->AddComponent<WheelJoint2D>();
    joint->SetAnchor({i ? -0.8f : 0.8f, -0.6f});
    JointSuspension2D s;
    s.frequency = frequency;
    s.dampingRatio = 0.7f;
    joint->SetSuspension(s);
    joint->SetConnectedBody(wheel->GetComponent<Rigidbody2D>());
    (i ? car.back : car.front) = joint;
  }
  return car;
}

TEST(JointTest, WheelSuspensionIsReadableAndWritableAtRunTime) {
  TestWorld world;
  MakeFloor(world);
  Car car = MakeCar(world, 4);
  ASSERT_NE(car.front->joint(), nullptr);
  auto joints = car.body->GetComponents<Joint2D>();
  ASSERT_EQ(joints.size(), 2u);
  EXPECT_EQ(joints[0], car.front);  // attach order
  EXPECT_EQ(joints[1], car.back);

  Steps(world, 150);
  float stiffSag = car.front->jointTranslation();
  // This pointer is read again after SetSuspension, so the setter has to change the live Box2D
  // joint; rebuilding the joint would leave it dangling.
  auto* b2 = static_cast<b2WheelJoint*>(car.front->joint());
  float stiffness = b2->GetStiffness();

  // Softer springs: the joint keeps damping ratio and angle, stiffness drops, the car sags more.
  JointSuspension2D s = car.front->suspension();
  s.frequency = 1;
  for (WheelJoint2D* j : {car.front, car.back}) j->SetSuspension(s);
  EXPECT_FLOAT_EQ(car.front->suspension().frequency, 1);
  EXPECT_FLOAT_EQ(car.front->suspension().dampingRatio, 0.7f);
  // Stiffness grows with the square of the frequency: going from 4 to 1 divides it by 4 * 4 = 16.
  EXPECT_NEAR(b2->GetStiffness(), stiffness / 16, stiffness * 1e-3f);
  Steps(world, 200);
  EXPECT_GT(std::fabs(car.front->jointTranslation()), std::fabs(stiffSag) + 0.05f);

  // The motor turns the wheels.
  car.back->SetUseMotor(true);
  // A negative speed rolls the car towards +x, which the position check below relies on.
  car.back->SetMotor({-720, 1000});
  Steps(world, 50);
  EXPECT_GT(car.body->transform().position().x, 0.5f);
}

TEST(JointTest, HingeLimitsHoldRelativeToTheStartAngle) {
  TestWorld world;
  GameObject* door = MakeBox(world, "Door", {1, 0}, {2, 0.2f});
  door->transform().SetEulerAngles({0, 0, 10});
  auto* hinge = door->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-1, 0});  // a world pin at the door's left end
  hinge->SetLimits({-20, 20});
  Steps(world, 100);  // no limits yet: it swings far down
  EXPECT_LT(hinge->jointAngle(), -45);

  door->transform().SetEulerAngles({0, 0, 10});
  door->GetComponent<Rigidbody2D>()->SetAngularVelocity(0);
  // SetLimits alone did not hold the door; the range takes effect only with this switch. The door
  // is turned back to its start angle first, so it begins inside the range.
  hinge->SetUseLimits(true);
  Steps(world, 100);
  EXPECT_GE(hinge->jointAngle(), -20 - 2.5f);  // Box2D allows 2 degrees of slop
  // Euler angles are read here in the 0 to 360 range, so -10 appears as 350.
  EXPECT_NEAR(door->transform().eulerAngles().z, 360 - 10, 2.5f);  // 10 at start, 20 down
}

TEST(JointTest, SpringPullsBackToItsDistance) {
  TestWorld world;
  Physics(world).SetGravity({0, 0});
  GameObject* a = MakeBox(world, "A", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Static);
  GameObject* b = MakeBox(world, "B", {2, 0}, {0.5f, 0.5f});
  auto* spring = b->AddComponent<SpringJoint2D>();
  spring->SetFrequency(2);
  // Ratio 1 is critical damping: the spring returns without ringing, so b has settled by the end
  // of the run.
  spring->SetDampingRatio(1);
  spring->SetConnectedBody(a->GetComponent<Rigidbody2D>());
  // No distance was set; it comes from the gap between the two bodies, x = 0 and x = 2.
  EXPECT_NEAR(spring->distance(), 2.0f, 1e-4f);
  b->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
  Steps(world, 200);
  EXPECT_NEAR(b->transform().position().x, 2.0f, 0.05f);
}

}  // namespace
}  // namespace dino::test
