#pragma once
// Marks a body that floats in water: a box (centre and size in the body's local space)
// whose submerged share sets the lift. Sits on the object with the body and its collider.
#include <glm/vec2.hpp>

#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class FloatingObject : public Behaviour {
 public:
  glm::vec2 center{0, 0};
  glm::vec2 size{0, 0};
  float density = 1;    // divides the lift: higher floats lower
  float sinkDepth = 0;  // sinks this much deeper before it floats
  bool fixRotation = false;

  static void Describe(Fields<FloatingObject>& f);

  void Awake() override;
  // The float box's centre in world space.
  glm::vec2 WorldCenter() const;
  // A box of no height or a density of 0 or less gets no lift.
  bool CanFloat() const { return size.y > 0 && density > 0; }
};

}  // namespace dino
