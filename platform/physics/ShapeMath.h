#pragma once
// Geometry the facade checks before handing shapes to Box2D (which asserts on bad ones),
// and the submerged-part maths of buoyancy.
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

class b2PolygonShape;

namespace dino {

inline glm::vec2 ApplyAffine(const glm::mat3& m, const glm::vec2& p) {
  glm::vec3 r = m * glm::vec3(p, 1);
  return {r.x, r.y};
}

// Convex hull, counter-clockwise, without collinear or near-coincident points.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points);
bool IsConvex(const std::vector<glm::vec2>& points);
float SignedArea(const std::vector<glm::vec2>& points);

// Fills out from the hull of points; false (with the reason) when it would be degenerate
// or has more points than Box2D takes.
bool MakePolygon(const std::vector<glm::vec2>& points, b2PolygonShape& out, std::string* why);
// A convex outline (counter-clockwise, as ConvexHull gives it) cut into a fan of convex
// pieces of at most maxPoints points each, all sharing its first point; one piece when it
// is small enough.
std::vector<std::vector<glm::vec2>> SplitConvex(const std::vector<glm::vec2>& hull, int maxPoints);

// The part of a polygon below the line y = level: area and centroid (area 0 when none).
float SubmergedPolygon(const glm::vec2* points, int count, float level, glm::vec2& centroid);
// The part of a circle below y = level.
float SubmergedCircle(const glm::vec2& centre, float radius, float level, glm::vec2& centroid);

}  // namespace dino
