/*
 * Turns a list of points into Box2D edge shapes. Points pass through the offset and the body
 * matrix, unusable ones are dropped, and each pair of surviving neighbours goes to the emit
 * callback as one segment.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <cmath>

#include <box2d/b2_edge_shape.h>

#include "platform/object/GameObject.h"
#include "platform/object/Log.h"
#include "platform/physics/ShapeMath.h"

namespace dino {

void EdgeCollider2D::Describe(Fields<EdgeCollider2D>& f) {
  f.Inherit<Collider2D>().Add("points", &EdgeCollider2D::points_);
}

// One two-sided segment per pair of points (Box2D's chains collide from one side only).
void EdgeCollider2D::EmitShapes(const glm::mat3& toBody, float, const std::function<void(const b2Shape&)>& emit) const {
  std::vector<glm::vec2> pts;
  for (const auto& p : points_) {
    glm::vec2 q = ApplyAffine(toBody, p + offset());
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
    // Squared lengths are compared, so no root is needed. A point within two slops of the last
    // kept one would make a near-zero segment.
    if (!pts.empty() && glm::dot(q - pts.back(), q - pts.back()) <= 4 * b2_linearSlop * b2_linearSlop) continue;
    pts.push_back(q);
  }
  if (pts.size() < 2) {
    Log::Warning(Where() + ": edge needs two distinct points; left out");
    return;
  }
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(pts[i].x, pts[i].y), b2Vec2(pts[i + 1].x, pts[i + 1].y));
    emit(edge);
  }
}

}  // namespace dino
