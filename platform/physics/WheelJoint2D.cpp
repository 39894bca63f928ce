/*
 * Connects two bodies with a Box2D wheel joint, translating the suspension and motor settings from
 * degrees to radians. Create builds the joint from the stored values; the setters store first and
 * then change the live joint, except for a new axis angle, which needs a new joint.
 */
#include "platform/physics/WheelJoint2D.h"

#include <cmath>

#include <box2d/box2d.h>
#include <glm/gtc/constants.hpp>

namespace dino {

namespace {
constexpr float kRad = glm::pi<float>() / 180.0f;
}

void JointSuspension2D::Describe(Fields<JointSuspension2D>& f) {
  f.Add("dampingRatio", &JointSuspension2D::dampingRatio)
      .Add("frequency", &JointSuspension2D::frequency)
      .Add("angle", &JointSuspension2D::angle);
}

void WheelJoint2D::Describe(Fields<WheelJoint2D>& f) {
  f.Inherit<Joint2D>()
      .Add("suspension", &WheelJoint2D::suspension_)
      .Add("useMotor", &WheelJoint2D::useMotor_)
      .Add("motor", &WheelJoint2D::motor_);
}

b2Joint* WheelJoint2D::Create(b2World& world, b2Body* self, b2Body* other, const b2Vec2& selfAnchor,
                              const b2Vec2& otherAnchor) {
  b2WheelJointDef def;
  def.bodyA = self;
  def.bodyB = other;
  def.localAnchorA = selfAnchor;
  def.localAnchorB = otherAnchor;
  // The setting is a world direction but Box2D wants one local to the first body: angle 90 on a
  // chassis turned by 30 degrees gives a local axis at 60.
  float axis = suspension_.angle * kRad - self->GetAngle();
  def.localAxisA.Set(std::cos(axis), std::sin(axis));
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * kRad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  def.collideConnected = enableCollision();
  // Turns frequency and damping ratio into stiffness and damping for these two masses. Frequency 0
  // gives 0 for both, leaving the wheel to slide freely along the axis.
  b2LinearStiffness(def.stiffness, def.damping, std::max(suspension_.frequency, 0.0f),
                    std::max(suspension_.dampingRatio, 0.0f), self, other);
  return world.CreateJoint(&def);
}

// Recomputes the spring on the live joint; without a joint the stored settings wait for Create.
// The masses enter the result, so OnMassChanged uses it too.
void WheelJoint2D::ApplySpring() {
  auto* j = static_cast<b2WheelJoint*>(joint_);
  if (!j) return;
  float stiffness, damping;
  b2LinearStiffness(stiffness, damping, std::max(suspension_.frequency, 0.0f),
                    std::max(suspension_.dampingRatio, 0.0f), j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
  WakeBodies();
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& s) {
  // Compare before the assignment below overwrites the old angle.
  bool axisChanged = s.angle != suspension_.angle;
  suspension_ = s;
  if (axisChanged)
    Recreate();  // Box2D fixes the axis at creation
  else
    ApplySpring();
}

void WheelJoint2D::OnMassChanged() { ApplySpring(); }

void WheelJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (auto* j = static_cast<b2WheelJoint*>(joint_)) {
    j->EnableMotor(on);
    WakeBodies();
  }
}

void WheelJoint2D::SetMotor(const JointMotor2D& m) {
  motor_ = m;
  if (auto* j = static_cast<b2WheelJoint*>(joint_)) {
    j->SetMotorSpeed(m.motorSpeed * kRad);
    j->SetMaxMotorTorque(m.maxMotorTorque);
    WakeBodies();
  }
}

float WheelJoint2D::jointTranslation() const {
  auto* j = static_cast<b2WheelJoint*>(joint_);
  return j ? j->GetJointTranslation() : 0;
}

float WheelJoint2D::jointSpeed() const {
  auto* j = static_cast<b2WheelJoint*>(joint_);
  // Box2D reports radians per second; dividing by kRad gives degrees, so pi becomes 180.
  return j ? j->GetJointAngularSpeed() / kRad : 0;
}

}  // namespace dino
