#pragma once
// What a scenery mover does at the end of a lap, and the test that ends a lap.
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/data/Enum.h"

namespace dino {

// Reposition: jump back to the start; PingPong: swap start and end and go back.
DINO_ENUM(MoveType, Reposition, PingPong)

// The lap from `from` to `to` is over once the mover is within `near` of `to` or has passed
// it along the lap's direction (a mover off the line or one that overshoots in one step
// would otherwise never stop). A lap of no length is over at once.
inline bool LapOver(glm::vec2 position, glm::vec2 from, glm::vec2 to, float near) {
  const glm::vec2 lap = to - from;
  if (glm::dot(lap, lap) <= 1e-12f) return true;
  const glm::vec2 left = to - position;
  if (glm::length(left) < near) return true;
  return glm::dot(left, lap) <= 0;
}

// The unit direction of a lap, zero for a lap of no length.
inline glm::vec2 LapDirection(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 lap = to - from;
  const float length = glm::length(lap);
  return length > 1e-6f ? lap / length : glm::vec2(0);
}

// The facing a lap asks for: -1 when it runs to the left, else 1.
inline int LapFacing(glm::vec2 from, glm::vec2 to) { return to.x < from.x ? -1 : 1; }

}  // namespace dino
