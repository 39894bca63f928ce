/*
 * Forwards static queries to the physics system of the current world. Every call looks the system
 * up again through Current(), so nothing is cached when worlds change. Without a world or its
 * physics, a warning is logged and the caller gets an empty result.
 */
#include "platform/physics/Physics2D.h"

#include "platform/object/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace dino {

PhysicsWorld* Physics2D::Current() {
  World* w = World::Current();
  PhysicsWorld* p = w ? w->GetSystem<PhysicsWorld>() : nullptr;
  if (!p) Log::Warning("Physics2D: no world with physics");
  return p;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const glm::vec2& centre, float radius, uint32_t layerMask) {
  PhysicsWorld* p = Current();
  return p ? p->OverlapCircleAll(centre, radius, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapCircle(const glm::vec2& centre, float radius, uint32_t layerMask) {
  PhysicsWorld* p = Current();
  return p ? p->OverlapCircle(centre, radius, layerMask) : nullptr;
}

Collider2D* Physics2D::OverlapPoint(const glm::vec2& point, uint32_t layerMask) {
  PhysicsWorld* p = Current();
  return p ? p->OverlapPoint(point, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const glm::vec2& point, uint32_t layerMask) {
  PhysicsWorld* p = Current();
  return p ? p->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

glm::vec2 Physics2D::gravity() {
  PhysicsWorld* p = Current();
  // The fallback equals the default in PhysicsSettings, so callers get a usable vector even
  // without physics.
  return p ? p->gravity() : glm::vec2(0, -9.81f);
}

}  // namespace dino
