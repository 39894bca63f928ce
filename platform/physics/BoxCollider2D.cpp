/*
 * Turns a box, given as a size and an offset, into one Box2D polygon in body space. The four
 * corners are mapped separately, so rotation, uneven scale and mirroring in toBody all reach the
 * shape.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include <box2d/b2_polygon_shape.h>

#include "platform/object/GameObject.h"
#include "platform/object/Log.h"
#include "platform/physics/ShapeMath.h"

namespace dino {

void BoxCollider2D::Describe(Fields<BoxCollider2D>& f) {
  f.Inherit<Collider2D>().Add("size", &BoxCollider2D::size_);
}

void BoxCollider2D::EmitShapes(const glm::mat3& toBody, float, const std::function<void(const b2Shape&)>& emit) const {
  // Written as a negated test so that a NaN size is rejected too; a negative size passes.
  if (!(std::fabs(size_.x) > 0) || !(std::fabs(size_.y) > 0)) {
    Log::Warning(Where() + ": box of size zero left out");
    return;
  }
  glm::vec2 h = size_ * 0.5f;
  glm::vec2 o = offset();
  // Size (2, 1) with offset (0.5, 0) and an identity toBody gives corners from (-0.5, -0.5) to
  // (1.5, 0.5).
  std::vector<glm::vec2> corners = {ApplyAffine(toBody, o + glm::vec2(-h.x, -h.y)),
                                    ApplyAffine(toBody, o + glm::vec2(h.x, -h.y)),
                                    ApplyAffine(toBody, o + glm::vec2(h.x, h.y)),
                                    ApplyAffine(toBody, o + glm::vec2(-h.x, h.y))};
  b2PolygonShape shape;
  std::string why;
  if (!MakePolygon(corners, shape, &why)) {
    Log::Warning(Where() + ": box left out (" + why + ")");
    return;
  }
  emit(shape);
}

}  // namespace dino
