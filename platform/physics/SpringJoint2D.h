#pragma once
// A spring holding the two anchors at a distance (rigid when the frequency is 0).
#include "platform/physics/Joint2D.h"

namespace dino {

class SpringJoint2D : public Joint2D {
 public:
  // The anchors are the two ends of the spring, so they are not made to meet.
  SpringJoint2D() { SetAutoConfigureConnectedAnchor(false); }
  static void Describe(Fields<SpringJoint2D>& f);

  float distance() const { return distance_; }
  void SetDistance(float d);
  float frequency() const { return frequency_; }
  void SetFrequency(float hz);
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float r);
  void OnMassChanged() override { ApplySpring(); }

 protected:
  b2Joint* Create(b2World& world, b2Body* self, b2Body* other, const b2Vec2& selfAnchor,
                  const b2Vec2& otherAnchor) override;

 private:
  void ApplySpring();
  float distance_ = 1;
  bool autoConfigureDistance_ = true;
  float frequency_ = 1;
  float dampingRatio_ = 0;
};

}  // namespace dino
