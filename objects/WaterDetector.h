#pragma once
// One segment of a water surface: a body crossing it (in or out) disturbs the water there.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class Water;

class WaterDetector : public Behaviour {
 public:
  Ref<Water> water;  // the parent's, taken at start

  static void Describe(Fields<WaterDetector>&) {}

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override { Cross(other); }
  void OnTriggerExit2D(Collider2D* other) override { Cross(other); }

 private:
  void Cross(Collider2D* other);
};

}  // namespace dino
