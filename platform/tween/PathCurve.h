#pragma once
// A smooth curve through a list of points (Catmull-Rom), walked at constant speed:
// PointAt(u) takes u in 0..1 as the fraction of the curve's length.
#include <vector>

#include <glm/vec3.hpp>

namespace dino {

class PathCurve {
 public:
  PathCurve() = default;
  explicit PathCurve(std::vector<glm::vec3> points);

  bool Empty() const { return points_.empty(); }
  float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }
  glm::vec3 PointAt(float u) const;
  // Direction of travel at u (unit length, or zero on a degenerate curve).
  glm::vec3 TangentAt(float u) const;
  const std::vector<glm::vec3>& Points() const { return points_; }

 private:
  // Point on the raw spline, s in 0..segments.
  glm::vec3 Spline(float s) const;
  float ParamAt(float u) const;

  std::vector<glm::vec3> points_;
  std::vector<glm::vec3> controls_;  // points_ with one mirrored point at each end
  std::vector<float> params_;        // spline parameter of each sample
  std::vector<float> lengths_;       // arc length from the start to each sample
};

}  // namespace dino
