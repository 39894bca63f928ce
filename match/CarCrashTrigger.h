#pragma once
// On a trigger collider that is a direct child of the car: landing and wall-hit sounds.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class CarClass;

class CarCrashTrigger : public Behaviour {
 public:
  Ref<CarClass> carClass;  // the parent's car, taken when the trigger starts


  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace dino
