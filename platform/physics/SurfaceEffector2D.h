#pragma once
// Makes the colliders on its object a moving surface (a conveyor belt): bodies resting on
// them are carried along the object's x axis at `speed` metres per second.
#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"

namespace dino {

class SurfaceEffector2D : public Behaviour {
 public:
  static void Describe(Fields<SurfaceEffector2D>& f);
  void OnEnable() override { Apply(true); }
  void OnDisable() override { Apply(false); }

  float speed() const { return speed_; }
  void SetSpeed(float s);

 private:
  void Apply(bool on);
  float speed_ = 1;
};

}  // namespace dino
