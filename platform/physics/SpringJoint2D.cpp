/*
 * Builds a Box2D distance joint that acts as a spring when the frequency is positive and as a
 * rigid rod otherwise. Create sets up a new joint from the stored settings, and ApplySpring brings
 * an existing one up to date after a setter or a mass change.
 */
#include "platform/physics/SpringJoint2D.h"

#include <algorithm>

#include <box2d/box2d.h>

namespace dino {

namespace {
constexpr float kHuge = 1e6f;  // "no upper limit" for the spring length
}

void SpringJoint2D::Describe(Fields<SpringJoint2D>& f) {
  f.Inherit<Joint2D>()
      .Add("distance", &SpringJoint2D::distance_)
      .Add("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance_)
      .Add("frequency", &SpringJoint2D::frequency_)
      .Add("dampingRatio", &SpringJoint2D::dampingRatio_);
}

b2Joint* SpringJoint2D::Create(b2World& world, b2Body* self, b2Body* other, const b2Vec2& selfAnchor,
                               const b2Vec2& otherAnchor) {
  b2DistanceJointDef def;
  def.bodyA = self;
  def.bodyB = other;
  def.localAnchorA = selfAnchor;
  def.localAnchorB = otherAnchor;
  // Measure the gap only on a first creation. Measuring again on a recreation would take a
  // momentarily stretched spring for its rest length.
  if (autoConfigureDistance_ && !recreating_)
    distance_ = b2Distance(self->GetWorldPoint(selfAnchor), other->GetWorldPoint(otherAnchor));
  def.length = std::max(distance_, b2_linearSlop);
  bool spring = frequency_ > 0;
  // Equal limits make the rod rigid; a spring gets a wide range so that only its stiffness holds
  // it.
  def.minLength = spring ? 0 : def.length;
  def.maxLength = spring ? kHuge : def.length;
  def.collideConnected = enableCollision();
  if (spring) b2LinearStiffness(def.stiffness, def.damping, frequency_, std::max(dampingRatio_, 0.0f), self, other);
  return world.CreateJoint(&def);
}

void SpringJoint2D::ApplySpring() {
  auto* j = static_cast<b2DistanceJoint*>(joint_);
  if (!j) return;
  if (frequency_ > 0) {
    float stiffness, damping;
    // Stiffness depends on the bodies' masses as well as the frequency, which is why OnMassChanged
    // comes here. At 1 Hz and an effective mass of 1 it is (2 pi)^2, about 39.5.
    b2LinearStiffness(stiffness, damping, frequency_, std::max(dampingRatio_, 0.0f), j->GetBodyA(), j->GetBodyB());
    j->SetMinLength(0);
    j->SetMaxLength(kHuge);
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
  } else {
    j->SetStiffness(0);
    j->SetDamping(0);
    j->SetMinLength(j->GetLength());
    j->SetMaxLength(j->GetLength());
  }
  WakeBodies();
}

void SpringJoint2D::SetDistance(float d) {
  distance_ = d;
  // An explicit distance must survive a later Create, which would otherwise measure over it.
  autoConfigureDistance_ = false;
  if (auto* j = static_cast<b2DistanceJoint*>(joint_)) {
    j->SetLength(std::max(d, b2_linearSlop));
    ApplySpring();
  }
}

void SpringJoint2D::SetFrequency(float hz) {
  frequency_ = hz;
  ApplySpring();
}

void SpringJoint2D::SetDampingRatio(float r) {
  dampingRatio_ = r;
  ApplySpring();
}

}  // namespace dino
