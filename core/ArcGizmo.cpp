/*
 * Splits an arc into equal straight segments and passes each to the sink; the full circle is the
 * same path with a span of 360 degrees.
 */
#include "core/ArcGizmo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dino {

void ArcGizmo::DrawArc(const LineSink& sink, const glm::vec3& centre, float radius) {
  DrawArc(sink, centre, radius, 0, 360);
}

void ArcGizmo::DrawArc(const LineSink& sink, const glm::vec3& centre, float radius, float startAngle, float spanAngle) {
  if (!sink) return;
  const double length = double(radius) * 2 * std::numbers::pi * (double(spanAngle) / 360);
  // NaN, negative or empty arcs draw nothing; huge ones are capped rather than hang.
  if (!(length / 0.4 >= 1)) return;
  // Radius 1 and a full circle give a length of 6.28, so 15 segments of 24 degrees.
  const int n = static_cast<int>(std::min<double>(std::floor(length / 0.4), kMaxSegments));
  const double step = double(spanAngle) * std::numbers::pi / 180 / n;
  // The arc begins half a span before startAngle: 90 with a span of 60 runs from 60 to 120.
  double a = (double(startAngle) - double(spanAngle) / 2) * std::numbers::pi / 180;
  auto at = [&](double angle) {
    return centre + glm::vec3(float(radius * std::cos(angle)), 0.f, float(radius * std::sin(angle)));
  };
  for (int i = 0; i < n; ++i) {
    glm::vec3 p1 = at(a);
    a += step;
    sink(p1, at(a));
  }
}

}  // namespace dino
