/*
 * Turns a radius and an offset into one Box2D circle in body space. Only the centre goes through
 * toBody; the radius takes the single factor radiusScale, so the shape stays round under uneven
 * scale.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

#include <box2d/b2_circle_shape.h>

#include "platform/object/GameObject.h"
#include "platform/object/Log.h"
#include "platform/physics/ShapeMath.h"

namespace dino {

void CircleCollider2D::Describe(Fields<CircleCollider2D>& f) {
  f.Inherit<Collider2D>().Add("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::EmitShapes(const glm::mat3& toBody, float radiusScale,
                                  const std::function<void(const b2Shape&)>& emit) const {
  float r = radius_ * radiusScale;
  glm::vec2 c = ApplyAffine(toBody, offset());
  // The negated comparison also catches NaN, and isfinite catches infinities, before either
  // reaches Box2D.
  if (!(r > b2_linearSlop) || !std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y)) {
    Log::Warning(Where() + ": circle of radius " + std::to_string(r) + " left out");
    return;
  }
  b2CircleShape shape;
  shape.m_radius = r;
  shape.m_p.Set(c.x, c.y);
  emit(shape);
}

}  // namespace dino
