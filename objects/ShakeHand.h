#pragma once
// A hand on a pivot pushed by a torque whose direction flips every second while it shakes.
#include "objects/PhysicsStepWatch.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

class ShakeHand : public Behaviour {
 public:
  static constexpr float kFlipEvery = 1.f;

  float torqueNum = 0;
  Ref<Rigidbody2D> body;
  bool shaking = false;
  int torqueSign = 1;

  static void Describe(Fields<ShakeHand>& f) {
    f.Add("torqueNum", &ShakeHand::torqueNum).Method("SetShaking", &ShakeHand::SetShaking);
  }

  void Start() override;
  void Update() override;
  void OnDisable() override { StopAllRoutines(); }
  void SetShaking(bool on);

 private:
  Routine FlipLoop();
  PhysicsStepWatch steps_;
};

}  // namespace dino
