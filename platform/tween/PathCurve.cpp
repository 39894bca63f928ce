/*
 * Builds a Catmull-Rom spline through the points and a table that turns distance along it into the
 * spline's own parameter. The constructor samples the curve once into params_ and lengths_, which
 * run in parallel; PointAt then goes through ParamAt to Spline, so equal steps of u cover nearly
 * equal distances.
 */
#include "platform/tween/PathCurve.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace dino {
namespace {
constexpr int kSamplesPerSegment = 32;
}

PathCurve::PathCurve(std::vector<glm::vec3> points) : points_(std::move(points)) {
  if (points_.empty()) return;
  controls_.reserve(points_.size() + 2);
  if (points_.size() == 1) {
    controls_ = {points_[0], points_[0], points_[0]};
  } else {
    // Mirrored end controls make the curve leave the first point and reach the last one
    // heading along the first and last legs.
    controls_.push_back(points_[0] - (points_[1] - points_[0]));
    controls_.insert(controls_.end(), points_.begin(), points_.end());
    size_t n = points_.size();
    controls_.push_back(points_[n - 1] + (points_[n - 1] - points_[n - 2]));
  }
  // Each segment needs four controls. Three points give five controls, two segments and 64
  // samples; a single point gives three controls, no segment and a length of 0.
  int segments = static_cast<int>(controls_.size()) - 3;
  int samples = std::max(1, segments * kSamplesPerSegment);
  params_.reserve(samples + 1);
  lengths_.reserve(samples + 1);
  glm::vec3 previous = Spline(0);
  params_.push_back(0);
  lengths_.push_back(0);
  for (int i = 1; i <= samples; ++i) {
    float s = static_cast<float>(segments) * i / samples;
    glm::vec3 p = Spline(s);
    params_.push_back(s);
    lengths_.push_back(lengths_.back() + glm::distance(previous, p));
    previous = p;
  }
}

glm::vec3 PathCurve::Spline(float s) const {
  int segments = static_cast<int>(controls_.size()) - 3;
  if (segments <= 0) return controls_.empty() ? glm::vec3(0) : controls_[1];
  int i = std::clamp(static_cast<int>(s), 0, segments - 1);
  float t = std::clamp(s - static_cast<float>(i), 0.0f, 1.0f);
  const glm::vec3& a = controls_[i];
  const glm::vec3& b = controls_[i + 1];
  const glm::vec3& c = controls_[i + 2];
  const glm::vec3& d = controls_[i + 3];
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * b) + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 + (-a + 3.0f * b - 3.0f * c + d) * t3);
}

float PathCurve::ParamAt(float u) const {
  if (params_.empty()) return 0;
  if (Length() <= 0) return params_.back() * u;
  float target = u * Length();
  // lengths_ never decreases, so a binary search finds the samples around the target, and the
  // parameter is interpolated between them: target 4 between lengths 3 and 5 lands halfway.
  auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
  if (it == lengths_.begin()) return params_.front();
  if (it == lengths_.end()) return params_.back();
  size_t hi = static_cast<size_t>(it - lengths_.begin());
  size_t lo = hi - 1;
  float span = lengths_[hi] - lengths_[lo];
  float f = span > 0 ? (target - lengths_[lo]) / span : 0;
  return params_[lo] + f * (params_[hi] - params_[lo]);
}

glm::vec3 PathCurve::PointAt(float u) const {
  if (points_.empty()) return glm::vec3(0);
  if (u <= 0 || u >= 1) {
    glm::vec3 end = u <= 0 ? points_.front() : points_.back();
    if (u == 0 || u == 1) return end;
    // Eased progress may overshoot (back, elastic): carry on straight past the end.
    float over = (u < 0 ? u : u - 1) * Length();
    // With a length of 10, u = 1.1 ends 1 unit beyond the last point.
    return end + TangentAt(u < 0 ? 0.0f : 1.0f) * over;
  }
  return Spline(ParamAt(u));
}

glm::vec3 PathCurve::TangentAt(float u) const {
  if (points_.size() < 2) return glm::vec3(0);
  constexpr float h = 1e-3f;
  // The clamp gives a one-sided difference at the ends. It also keeps PointAt within 0..1, where
  // it does not call back here, so the two cannot recurse without end.
  float a = std::clamp(u - h, 0.0f, 1.0f), b = std::clamp(u + h, 0.0f, 1.0f);
  glm::vec3 d = PointAt(b) - PointAt(a);
  float len = glm::length(d);
  return len > 1e-6f ? d / len : glm::vec3(0);
}

}  // namespace dino
