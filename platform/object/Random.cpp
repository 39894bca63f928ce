/*
 * Shapes one engine's output into ranges and points, so draws made here shift later results.
 */
#include "platform/object/Random.h"

#include <cmath>

namespace dino {

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Widened first because b - a can overflow int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(engine_() % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
  return static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

glm::vec2 Random::InsideUnitCircle() {
  float angle = Value() * 6.28318530718f;
  // The square root spreads points evenly by area instead of crowding the centre.
  float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace dino
