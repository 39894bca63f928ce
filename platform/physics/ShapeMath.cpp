/*
 * Turns loose point sets into polygons Box2D accepts, and measures how much of a shape lies below
 * a level. MakePolygon runs its input through ConvexHull and checks the result before filling the
 * shape, while SplitConvex cuts a hull that has too many points. The functions keep no state, and
 * the submerged ones write the centroid only when they return a non-zero area.
 */
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_polygon_shape.h>
#include <glm/gtc/constants.hpp>

namespace dino {

namespace {
// Positive when o, a, b turn left, negative when they turn right, 0 when they lie on a line.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
constexpr float kWeld = b2_linearSlop;  // Box2D welds at half of this; stay above it
}  // namespace

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones. The
// counter-clockwise unit square sums to 2 and gives 1; an empty outline gives 0.
float SignedArea(const std::vector<glm::vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const glm::vec2& u = p[i];
    const glm::vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Monotone chain: sort by x, then build the lower and the upper side. Points on one line collapse
// to the two ends, so (0,0), (1,0), (2,0) gives 2 points, which MakePolygon refuses.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> pts) {
  for (auto& p : pts)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
  // The finite check has to come first, as NaN would break the ordering std::sort relies on.
  std::sort(pts.begin(), pts.end(), [](const glm::vec2& a, const glm::vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  std::vector<glm::vec2> unique;
  for (auto& p : pts) {
    bool close = false;
    for (auto& q : unique)
      if (glm::dot(p - q, p - q) < kWeld * kWeld) close = true;
    if (!close) unique.push_back(p);
  }
  if (unique.size() < 3) return unique;
  std::vector<glm::vec2> hull(2 * unique.size());
  size_t k = 0;
  for (size_t i = 0; i < unique.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  // The upper side runs back from right to left. The bound t keeps its pops from eating into the
  // finished lower side.
  for (size_t i = unique.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], unique[i - 1]) <= 0) --k;
    hull[k++] = unique[i - 1];
  }
  // The walk ends on the starting point again, so the last entry is a duplicate.
  hull.resize(k - 1);
  return hull;
}

bool IsConvex(const std::vector<glm::vec2>& p) {
  if (p.size() < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    float c = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
    // Nearly straight corners have no usable sign and are skipped; if all are straight, sign stays
    // 0 and the result is false.
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

bool MakePolygon(const std::vector<glm::vec2>& points, b2PolygonShape& out, std::string* why) {
  if (points.size() < 3) {
    if (why) *why = "fewer than 3 points";
    return false;
  }
  auto hull = ConvexHull(points);
  if (hull.size() < 3 || std::fabs(SignedArea(hull)) < 1e-5f) {
    if (why) *why = "no area";
    return false;
  }
  // The limit applies to the hull, so inner and collinear points in the input do not count.
  if (hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
    if (why) *why = "more than " + std::to_string(b2_maxPolygonVertices) + " points";
    return false;
  }
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < hull.size(); ++i) v[i].Set(hull[i].x, hull[i].y);
  out.Set(v, static_cast<int32>(hull.size()));
  return true;
}

std::vector<std::vector<glm::vec2>> SplitConvex(const std::vector<glm::vec2>& hull, int maxPoints) {
  std::vector<std::vector<glm::vec2>> pieces;
  if (hull.size() < 3 || maxPoints < 3) return pieces;
  if (hull.size() <= static_cast<size_t>(maxPoints)) return {hull};
  // Each piece takes the first point and a run of maxPoints - 1 neighbours; the next run
  // starts where this one ended, so the pieces share edges and cover the outline once.
  const size_t run = static_cast<size_t>(maxPoints) - 1;
  // With 10 points and maxPoints 8, run is 7: the first piece is 0, 1..7, the next starts at 7 and
  // is 0, 7, 8, 9. A start on the last point would give only two points, so the loop stops before
  // it.
  for (size_t start = 1; start + 1 < hull.size(); start += run - 1) {
    std::vector<glm::vec2> piece{hull[0]};
    for (size_t i = start; i < hull.size() && i < start + run; ++i) piece.push_back(hull[i]);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

float SubmergedPolygon(const glm::vec2* p, int count, float level, glm::vec2& centroid) {
  // Clip by the half-plane y <= level, then area and centroid of what is left.
  glm::vec2 clipped[2 * b2_maxPolygonVertices + 2];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const glm::vec2& a = p[i];
    const glm::vec2& b = p[(i + 1) % count];
    bool ain = a.y <= level, bin = b.y <= level;
    if (ain) clipped[n++] = a;
    if (ain != bin) {
      // The ends lie on different sides, so b.y - a.y cannot be 0.
      float t = (level - a.y) / (b.y - a.y);
      clipped[n++] = a + t * (b - a);
    }
  }
  if (n < 3) return 0;
  float area = 0;
  glm::vec2 c{0, 0};
  for (int i = 0; i < n; ++i) {
    const glm::vec2& u = clipped[i];
    const glm::vec2& v = clipped[(i + 1) % n];
    float cr = u.x * v.y - v.x * u.y;
    area += cr;
    c += (u + v) * cr;
  }
  area *= 0.5f;
  if (std::fabs(area) < 1e-9f) return 0;
  // The signed area cancels the sign of the sum, so either winding works. The unit square at level
  // 0.5 gives area 0.5 and centroid (0.5, 0.25).
  centroid = c / (6.0f * area);
  return std::fabs(area);
}

float SubmergedCircle(const glm::vec2& centre, float r, float level, glm::vec2& centroid) {
  float h = level - (centre.y - r);  // depth of the circle's bottom below the surface
  if (h <= 0) return 0;
  if (h >= 2 * r) {
    centroid = centre;
    return glm::pi<float>() * r * r;
  }
  // Circular segment of height h (measured from the bottom).
  float d = r - h;  // distance from the centre to the chord, positive above the chord
  float alpha = 2 * std::acos(std::clamp(d / r, -1.0f, 1.0f));
  float area = 0.5f * r * r * (alpha - std::sin(alpha));
  float s = std::sin(alpha / 2);
  // Distance of the segment's centroid below the centre. For r = 1 half under, alpha is pi and y
  // is about 0.424. A sliver takes r, the circle's bottom, to avoid 0 / 0.
  float y = area > 1e-9f ? (4 * r * s * s * s) / (3 * (alpha - std::sin(alpha))) : r;
  centroid = {centre.x, centre.y - y};
  return area;
}

}  // namespace dino
