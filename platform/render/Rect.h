/*
 * Stores a corner and a size and derives the far edges from them when asked.
 */
#pragma once
// Axis-aligned rectangle in whatever space its user names (world units, GUI pixels,
// normalised viewport).
#include <algorithm>

#include <glm/vec2.hpp>

namespace dino {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open: a point on the x or y edge is inside, one on XMax or YMax is not.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // Strict, so rectangles that merely share an edge do not overlap.
  bool Overlaps(const Rect& o) const {
    return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
  }
  Rect Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
    // Disjoint rectangles give a zero size, not a negative one.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace dino
