#pragma once
// A pin between this body and the connected one (or the world). Limits are in degrees,
// relative to the angle between the two when the joint is made.
#include "platform/physics/Joint2D.h"

namespace dino {

struct JointAngleLimits2D {
  float min = 0;
  float max = 359;
  static void Describe(Fields<JointAngleLimits2D>& f);
};

class HingeJoint2D : public Joint2D {
 public:
  static void Describe(Fields<HingeJoint2D>& f);

  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  const JointAngleLimits2D& limits() const { return limits_; }
  void SetLimits(const JointAngleLimits2D& l);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  const JointMotor2D& motor() const { return motor_; }
  void SetMotor(const JointMotor2D& m);

  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second

 protected:
  b2Joint* Create(b2World& world, b2Body* self, b2Body* other, const b2Vec2& selfAnchor,
                  const b2Vec2& otherAnchor) override;

 private:
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

}  // namespace dino
