/*
 * Builds a Box2D revolute joint from settings kept in degrees and passes later changes on to it.
 * The base class decides when Create runs; each setter stores its value first and touches the live
 * joint if there is one, so a setting made earlier is picked up at creation. Angles are converted
 * to radians on the way in and back to degrees on the way out.
 */
#include "platform/physics/HingeJoint2D.h"

#include <algorithm>

#include <box2d/box2d.h>
#include <glm/gtc/constants.hpp>

namespace dino {

namespace {
constexpr float kRad = glm::pi<float>() / 180.0f;
}

void JointAngleLimits2D::Describe(Fields<JointAngleLimits2D>& f) {
  f.Add("min", &JointAngleLimits2D::min).Add("max", &JointAngleLimits2D::max);
}

void HingeJoint2D::Describe(Fields<HingeJoint2D>& f) {
  f.Inherit<Joint2D>()
      .Add("useLimits", &HingeJoint2D::useLimits_)
      .Add("limits", &HingeJoint2D::limits_)
      .Add("useMotor", &HingeJoint2D::useMotor_)
      .Add("motor", &HingeJoint2D::motor_);
}

// The connected body is Box2D's body A, so the joint angle is this body's turn against it.
b2Joint* HingeJoint2D::Create(b2World& world, b2Body* self, b2Body* other, const b2Vec2& selfAnchor,
                              const b2Vec2& otherAnchor) {
  b2RevoluteJointDef def;
  def.bodyA = other;
  def.bodyB = self;
  def.localAnchorA = otherAnchor;
  def.localAnchorB = selfAnchor;
  // The pose at creation counts as angle zero: bodies at 50 and 20 degrees give a reference of 30,
  // and jointAngle() starts at 0.
  def.referenceAngle = self->GetAngle() - other->GetAngle();
  def.enableLimit = useLimits_;
  // Box2D needs lower <= upper, so limits entered as 30 and -10 become -10 to 30.
  def.lowerAngle = std::min(limits_.min, limits_.max) * kRad;
  def.upperAngle = std::max(limits_.min, limits_.max) * kRad;
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * kRad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  def.collideConnected = enableCollision();
  return world.CreateJoint(&def);
}

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
    j->EnableLimit(on);
    // A sleeping body would not react to the new setting until something else woke it.
    WakeBodies();
  }
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& l) {
  limits_ = l;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
    j->SetLimits(std::min(l.min, l.max) * kRad, std::max(l.min, l.max) * kRad);
    WakeBodies();
  }
}

void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
    j->EnableMotor(on);
    WakeBodies();
  }
}

void HingeJoint2D::SetMotor(const JointMotor2D& m) {
  motor_ = m;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
    j->SetMotorSpeed(m.motorSpeed * kRad);
    j->SetMaxMotorTorque(m.maxMotorTorque);
    WakeBodies();
  }
}

// Reads 0 while no joint exists, which looks the same as an unturned joint.
float HingeJoint2D::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  return j ? j->GetJointAngle() / kRad : 0;
}

float HingeJoint2D::jointSpeed() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  return j ? j->GetJointSpeed() / kRad : 0;
}

}  // namespace dino
