/*
 * A box collider whose size is in the object's local units, before scaling; changing it through
 * SetSize also rebuilds the shape.
 */
#pragma once
#include "platform/physics/Collider2D.h"

namespace dino {

class BoxCollider2D : public Collider2D {
 public:
  static void Describe(Fields<BoxCollider2D>& f);
  glm::vec2 size() const { return size_; }
  void SetSize(const glm::vec2& s) {
    size_ = s;
    Rebuild();
  }
  void EmitShapes(const glm::mat3& toBody, float radiusScale,
                  const std::function<void(const b2Shape&)>& emit) const override;

 private:
  glm::vec2 size_{1, 1};
};

}  // namespace dino
