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
  if (points_.size() < 3 || points_.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
    Log::Warning(Where() + ": polygon with " + std::to_string(points_.size()) + " points left out (3 to " +
                 std::to_string(b2_maxPolygonVertices) + " allowed)");
    return;
  }
  std::vector<glm::vec2> mapped;
  mapped.reserve(points_.size());
  for (const auto& p : points_) mapped.push_back(ApplyAffine(toBody, p + offset()));
  if (!IsConvex(mapped)) Log::Warning(Where() + ": polygon is not convex; its convex hull is used");
  b2PolygonShape shape;
  std::string why;
  if (!MakePolygon(mapped, shape, &why)) {
    Log::Warning(Where() + ": polygon left out (" + why + ")");
    return;
  }
  emit(shape);
}

}  // namespace dino
