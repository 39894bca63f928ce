/*
 * Converts the line's positions to world x and y, for both its bounds and its drawing.
 */
#include "platform/render/LineRenderer.h"

#include "platform/object/Transform.h"

namespace dino {

void LineRenderer::Describe(Fields<LineRenderer>& f) {
  f.Inherit<Renderer>()
      .Add("positions", &LineRenderer::positions)
      .Add("useWorldSpace", &LineRenderer::useWorldSpace)
      .Add("loop", &LineRenderer::loop)
      .Add("startWidth", &LineRenderer::startWidth)
      .Add("endWidth", &LineRenderer::endWidth)
      .Add("color", &LineRenderer::color);
}

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
  if (index >= 0 && index < positionCount()) positions[index] = p;
}

std::vector<glm::vec2> LineRenderer::WorldPoints() const {
  std::vector<glm::vec2> out;
  out.reserve(positions.size());
  if (useWorldSpace) {
    for (const auto& p : positions) out.push_back({p.x, p.y});
  } else {
    glm::mat4 m = transform().localToWorldMatrix();
    for (const auto& p : positions) {
      // The w of 1 makes the object's translation apply to the point.
      glm::vec4 w = m * glm::vec4(p, 1.f);
      out.push_back({w.x, w.y});
    }
  }
  return out;
}

std::optional<Rect> LineRenderer::Bounds() const {
  if (positions.size() < 2) return std::nullopt;
  glm::vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (glm::vec2 p : WorldPoints()) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // Half the larger width pads every side, so the box also covers the mean width that is drawn.
  // Points (0, 0) and (4, 0) with width 0.2 give x -0.1, y -0.1, width 4.2 and height 0.2.
  float half = std::max(startWidth, endWidth) * 0.5f;
  return Rect{lo.x - half, lo.y - half, hi.x - lo.x + 2 * half, hi.y - lo.y + 2 * half};
}

void LineRenderer::Submit(DrawList& list, const Camera&) {
  // A single point has no segment to draw; Bounds applies the same limit.
  if (positions.size() < 2) return;
  scratch_ = WorldPoints();
  list.AddLine(Key(), scratch_, (startWidth + endWidth) * 0.5f, color, loop);
}

}  // namespace dino
