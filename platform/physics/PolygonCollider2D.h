#pragma once
// A convex polygon of 3 or more points. A non-convex outline is replaced by its convex hull
// (with a warning); one of more points than a Box2D shape takes is cut into several shapes.
// Without points it has no shape and says nothing (code sets them after adding it).
#include <vector>

#include "platform/physics/Collider2D.h"

namespace dino {

class PolygonCollider2D : public Collider2D {
 public:
  static void Describe(Fields<PolygonCollider2D>& f);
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
