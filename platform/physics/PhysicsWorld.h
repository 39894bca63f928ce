#pragma once
// The 2D physics system of a world: owns the Box2D world, keeps bodies and transforms in
// agreement, steps in the physics phase and delivers contact and trigger reports after
// each step (so handlers may create, destroy and change bodies).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/object/WorldSystem.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsSettings.h"

class b2Body;
class b2Contact;
class b2World;

namespace dino {

class BuoyancyEffector2D;
class Collider2D;
class GameObject;
class Joint2D;
class Rigidbody2D;
class World;

// One Box2D body: a Rigidbody2D's, or the static body of an object whose colliders have
// no body above them.
struct BodySlot {
  b2Body* body = nullptr;
  GameObject* object = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // nullptr: static ground of loose colliders
  std::vector<Collider2D*> colliders;
  uint64_t chainStamp = 0;  // sum of the transform stamps from the object to its root
  uint64_t ownStamp = 0;
  glm::vec2 scale{1, 1};
  glm::vec2 syncedPosition{0, 0};
  float syncedAngle = 0;
  bool dead = false;
};

class PhysicsWorld : public WorldSystem {
 public:
  PhysicsWorld(World& world, const PhysicsSettings& settings);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  World& world() const { return world_; }
  const PhysicsSettings& settings() const { return settings_; }
  b2World& box2d() const { return *b2world_; }
  glm::vec2 gravity() const;
  void SetGravity(const glm::vec2& g);
  bool GetIgnoreLayerCollision(int a, int b) const { return !settings_.Collide(a, b); }
  void IgnoreLayerCollision(int a, int b, bool ignore = true) { settings_.SetCollide(a, b, !ignore); }

  void PhysicsStep(float dt) override;
  void TransformChanged(Transform& transform, bool hierarchy) override;
  // Brings bodies to transforms written since the last step (queries and reads do it).
  void SyncTransforms();

  // Queries. Triggers count; layerMask selects by the collider object's layer.
  std::vector<Collider2D*> OverlapCircleAll(const glm::vec2& centre, float radius, uint32_t layerMask = ~0u);
  Collider2D* OverlapCircle(const glm::vec2& centre, float radius, uint32_t layerMask = ~0u);
  std::vector<Collider2D*> OverlapPointAll(const glm::vec2& point, uint32_t layerMask = ~0u);
  Collider2D* OverlapPoint(const glm::vec2& point, uint32_t layerMask = ~0u);

  // Positions and velocities of every body in creation order, hashed (determinism checks).
  uint64_t StateHash() const;
  uint64_t stepCount() const { return step_; }
  size_t bodyCount() const { return slots_.size(); }
  size_t pairCount() const { return pairIndex_.size(); }

  // Called by the components.
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void BodyTypeChanged(Rigidbody2D& rb);
  void ConstraintsChanged(Rigidbody2D& rb);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void RebuildCollider(Collider2D& c);
  void TriggerChanged(Collider2D& c);
  void AddJoint(Joint2D& j);
  void RemoveJoint(Joint2D& j);
  void MassChanged(Rigidbody2D& rb);
  void AddEffector(BuoyancyEffector2D& e);
  void RemoveEffector(BuoyancyEffector2D& e);
  b2Body* GroundBody() const { return ground_; }
  // The pairs a trigger collider overlaps (buoyancy).
  template <class Fn>
  void ForEachPartnerOf(const Collider2D* c, Fn&& fn) const;

 private:
  struct Listener;
  struct ContactPair {
    Collider2D* a = nullptr;  // lower id
    Collider2D* b = nullptr;
    uint64_t key = 0;
    std::vector<b2Contact*> contacts;  // touching Box2D contacts (children of chains)
    uint64_t ownSeen = 0;              // step our own overlap test last saw it
    glm::vec2 enterVelocity{0, 0};     // b's velocity minus a's when it began
    Rigidbody2D* rbA = nullptr;        // the bodies at delivery time
    Rigidbody2D* rbB = nullptr;
    bool trigger = false;
    bool reported = false;
    bool dead = false;
  };
  enum class Phase { Enter, Stay, Exit };

  BodySlot* NewSlot(GameObject& object, Rigidbody2D* rb);
  void FreeSlot(BodySlot* slot);
  BodySlot* GroundSlotOf(GameObject& object);
  BodySlot* ResolveSlot(Collider2D& c);
  void Attach(Collider2D& c, BodySlot* slot);
  void Detach(Collider2D& c, bool deliverExits);
  void BuildFixtures(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  void ReattachTree(GameObject& root);
  void AfterFixturesChanged(BodySlot* slot);
  void TryCreateJoints();
  void ReadTransform(BodySlot& slot, glm::vec2& pos, float& angle) const;
  void WriteTransform(BodySlot& slot);
  glm::mat3 ToBodyMatrix(const Collider2D& c, const BodySlot& slot) const;
  uint64_t RelativeStamp(const Collider2D& c, const BodySlot& slot) const;

  ContactPair* FindPair(Collider2D* a, Collider2D* b);
  ContactPair& GetPair(Collider2D* a, Collider2D* b, bool trigger);
  void DropPair(ContactPair& p);
  void FlushExits();
  void DropPairsOf(Collider2D& c, bool unused);
  ContactPair ExitCopy(const ContactPair& p);
  void CompactPairs();
  void OverlapNonDynamicTriggers();
  void RebuildTriggerList();
  void DeliverContacts();
  void Deliver(ContactPair& p, Phase phase);
  void DeliverSide(Collider2D* self, Collider2D* other, const ContactPair& p, Phase phase, bool selfIsA);
  void ApplyFreezesBefore();
  void ApplyFreezesAfter();
  void ApplyEffectors();

  World& world_;
  PhysicsSettings settings_;
  std::unique_ptr<b2World> b2world_;
  std::unique_ptr<Listener> listener_;
  b2Body* ground_ = nullptr;

  std::vector<std::unique_ptr<BodySlot>> slots_;  // creation order
  bool slotsDirty_ = false;
  std::unordered_map<const GameObject*, BodySlot*> groundSlots_;  // lookups only
  std::vector<Collider2D*> colliders_;  // attached colliders, creation order
  bool collidersDirty_ = false;
  std::vector<Joint2D*> joints_;
  std::vector<Rigidbody2D*> frozen_;
  std::vector<BuoyancyEffector2D*> effectors_;
  std::vector<Collider2D*> nonDynamicTriggers_;
  bool triggerListDirty_ = false;
  uint32_t nextColliderId_ = 1;

  std::vector<ContactPair> pairs_;  // begin order
  std::unordered_map<uint64_t, uint32_t> pairIndex_;
  bool pairsDirty_ = false;
  int delivering_ = 0;
  std::vector<std::vector<ContactPoint2D>> pointBuffers_;  // one per nesting depth

  bool transformsDirty_ = false;
  std::vector<Ref<Transform>> reparented_;
  std::vector<ContactPair> pendingExits_;  // exits of a collider being removed
  bool writing_ = false;  // our own transform writes after a step
  bool stepping_ = false;
  uint64_t step_ = 0;
  friend struct Listener;
};

template <class Fn>
void PhysicsWorld::ForEachPartnerOf(const Collider2D* c, Fn&& fn) const {
  for (const auto& p : pairs_) {
    if (p.dead || !p.reported) continue;
    if (p.a == c)
      fn(p.b);
    else if (p.b == c)
      fn(p.a);
  }
}

}  // namespace dino
