#pragma once
// An open chain of line segments (two or more points).
#include <vector>

#include "platform/physics/Collider2D.h"

namespace dino {

class EdgeCollider2D : public Collider2D {
 public:
  static void Describe(Fields<EdgeCollider2D>& f);
  const std::vector<glm::vec2>& points() const { return points_; }
  void SetPoints(std::vector<glm::vec2> p) {
    points_ = std::move(p);
    Rebuild();
  }
  void EmitShapes(const glm::mat3& toBody, float radiusScale,
                  const std::function<void(const b2Shape&)>& emit) const override;

 private:
  std::vector<glm::vec2> points_;
};

}  // namespace dino
