#pragma once
// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its
// object or above it; with none it is static. Shapes follow the object's transform and
// scale (x and y of the lossy scale; a negative x mirrors).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"

class b2Fixture;
class b2Shape;

namespace dino {

class PhysicsWorld;
class Rigidbody2D;
struct BodySlot;

class Collider2D : public Behaviour {
 public:
  static void Describe(Fields<Collider2D>& f);

  void OnEnable() override;
  void OnDisable() override;

  glm::vec2 offset() const { return offset_; }
  void SetOffset(const glm::vec2& o);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);
  float density() const { return density_; }
  void SetDensity(float d);

  // The body this collider is part of; nullptr when it is static.
  Rigidbody2D* attachedRigidbody() const;
  // World-space test against this collider's shapes.
  bool OverlapPoint(const glm::vec2& worldPoint) const;
  // World bounds of the shapes (zero-size at the object when it has none).
  void GetBounds(glm::vec2& min, glm::vec2& max) const;

  // A surface speed along the object's x axis (conveyors); set by SurfaceEffector2D.
  float surfaceSpeed() const { return surfaceSpeed_; }
  bool hasSurfaceSpeed() const { return hasSurfaceSpeed_; }
  void SetSurfaceSpeed(bool on, float speed) {
    hasSurfaceSpeed_ = on;
    surfaceSpeed_ = speed;
  }

  // Emits this collider's shapes, mapped by toBody (object-local to body-local, 2D affine).
  // radiusScale scales circle radii. Bad shapes are warned about and left out.
  virtual void EmitShapes(const glm::mat3& toBody, float radiusScale,
                          const std::function<void(const b2Shape&)>& emit) const = 0;

  // Called by the physics system.
  uint32_t id() const { return id_; }
  BodySlot* slot() const { return slot_; }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  // Rebuild the shapes after a change of size, offset or points.
  void Rebuild();

 protected:
  std::string Where() const;  // "BoxCollider2D on 'name'" for warnings

 private:
  glm::vec2 offset_{0, 0};
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;

  float surfaceSpeed_ = 0;
  bool hasSurfaceSpeed_ = false;
  PhysicsWorld* physics_ = nullptr;
  BodySlot* slot_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  uint32_t id_ = 0;
  uint64_t relativeStamp_ = 0;  // transform stamps between this object and its body's
  int pairCount_ = 0;           // live contact pairs
  bool nonDynamicTrigger_ = false;
  friend class PhysicsWorld;
};

}  // namespace dino
