#pragma once
// A wheel on a suspension: the connected body (the wheel) slides along an axis of this
// body (the chassis) on a spring and turns freely, optionally driven by a motor.
#include "platform/physics/Joint2D.h"

namespace dino {

struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2;  // Hz
  float angle = 90;     // degrees, world direction of the axis when the joint is made
  static void Describe(Fields<JointSuspension2D>& f);
};

class WheelJoint2D : public Joint2D {
 public:
  static void Describe(Fields<WheelJoint2D>& f);

  const JointSuspension2D& suspension() const { return suspension_; }
  void SetSuspension(const JointSuspension2D& s);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  const JointMotor2D& motor() const { return motor_; }
  void SetMotor(const JointMotor2D& m);

  float jointTranslation() const;
  float jointSpeed() const;  // degrees per second
  void OnMassChanged() override;

 protected:
  b2Joint* Create(b2World& world, b2Body* self, b2Body* other, const b2Vec2& selfAnchor,
                  const b2Vec2& otherAnchor) override;

 private:
  void ApplySpring();
  JointSuspension2D suspension_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

}  // namespace dino
