#include "platform/physics/PolygonCollider2D.h"

#include <box2d/b2_polygon_shape.h>

#include "platform/object/GameObject.h"
#include "platform/object/Log.h"
#include "platform/physics/ShapeMath.h"

namespace dino {

void PolygonCollider2D::Describe(Fields<PolygonCollider2D>& f) {
  f.Inherit<Collider2D>().Add("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::EmitShapes(const glm::mat3& toBody, float,
                                   const std::function<void(const b2Shape&)>& emit) const {
  if (points_.empty()) return;  // not given yet (a collider added from code)
  if (points_.size() < 3) {
    Log::Warning(Where() + ": polygon with " + std::to_string(points_.size()) + " points left out (3 or more needed)");
    return;
  }
  std::vector<glm::vec2> mapped;
  mapped.reserve(points_.size());
  for (const auto& p : points_) mapped.push_back(ApplyAffine(toBody, p + offset()));
  if (!IsConvex(mapped)) Log::Warning(Where() + ": polygon is not convex; its convex hull is used");
  // Box2D takes at most b2_maxPolygonVertices points a shape: a longer outline becomes
  // several shapes of the one collider.
  std::vector<std::vector<glm::vec2>> pieces;
  if (mapped.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
    pieces.push_back(std::move(mapped));
  } else {
    pieces = SplitConvex(ConvexHull(mapped), b2_maxPolygonVertices);
    if (pieces.empty()) pieces.push_back({});  // reported below as having no area
  }
  for (const auto& piece : pieces) {
    b2PolygonShape shape;
    std::string why;
    if (!MakePolygon(piece, shape, &why)) {
      Log::Warning(Where() + ": polygon left out (" + (piece.size() < 3 ? std::string("no area") : why) + ")");
      continue;
    }
    emit(shape);
  }
}

}  // namespace dino
