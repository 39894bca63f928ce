#pragma once
// Debug arcs in the horizontal x-z plane through a centre, as line segments of about 0.4
// units of arc length, handed to a line sink (a debug drawer, a test).
#include <functional>

#include <glm/vec3.hpp>

namespace dino {

class ArcGizmo {
 public:
  using LineSink = std::function<void(const glm::vec3& from, const glm::vec3& to)>;
  // An arc so long that it would take more segments is drawn with this many.
  static constexpr int kMaxSegments = 4096;

  // A full circle.
  static void DrawArc(const LineSink& sink, const glm::vec3& centre, float radius);
  // Centred on startAngle, spanning spanAngle (degrees).
  static void DrawArc(const LineSink& sink, const glm::vec3& centre, float radius, float startAngle, float spanAngle);
};

}  // namespace dino
