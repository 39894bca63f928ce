/*
 * A circle collider whose radius is in the object's local units, before scaling; changing it
 * through SetRadius also rebuilds the shape.
 */
#pragma once
#include "platform/physics/Collider2D.h"

namespace dino {

class CircleCollider2D : public Collider2D {
 public:
  static void Describe(Fields<CircleCollider2D>& f);
  float radius() const { return radius_; }
  void SetRadius(float r) {
    radius_ = r;
    Rebuild();
  }
  void EmitShapes(const glm::mat3& toBody, float radiusScale,
                  const std::function<void(const b2Shape&)>& emit) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace dino
