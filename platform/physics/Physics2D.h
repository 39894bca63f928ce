#pragma once
// Queries on the current world's physics, for game code that has no world at hand.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace dino {

class Collider2D;
class PhysicsWorld;

class Physics2D {
 public:
  static constexpr uint32_t kAllLayers = ~0u;
  static PhysicsWorld* Current();
  static std::vector<Collider2D*> OverlapCircleAll(const glm::vec2& centre, float radius,
                                                   uint32_t layerMask = kAllLayers);
  static Collider2D* OverlapCircle(const glm::vec2& centre, float radius, uint32_t layerMask = kAllLayers);
  static Collider2D* OverlapPoint(const glm::vec2& point, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(const glm::vec2& point, uint32_t layerMask = kAllLayers);
  static glm::vec2 gravity();
};

}  // namespace dino
