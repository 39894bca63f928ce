/*
 * Keeps a Box2D world in step with the scene. Each object that carries a body gets a slot; poses
 * flow from transforms into Box2D before a step and back after it. Contact callbacks merely record
 * pairs while Box2D steps, and DeliverContacts turns them into enter, stay and exit calls
 * afterwards, when handlers may change bodies and colliders. Because such changes can arrive in
 * the middle of a loop, removed slots and pairs are marked dead, removed colliders become null
 * entries, and the lists are compacted later.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/World.h"
#include "platform/physics/BuoyancyEffector2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SurfaceEffector2D.h"

namespace dino {

namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// One number stands for the whole path to the root, so comparing it with a stored sum shows a
// change in the transform or an ancestor. Stamps 4, 2 and 1 give 7; raising the parent's 2 to 3
// gives 8.
uint64_t ChainStamp(const Transform& t) {
  uint64_t sum = 0;
  for (const Transform* p = &t; p; p = p->parent()) sum += p->changeStamp();
  return sum;
}

// The order matters: ids 3 and 7 give a different key from 7 and 3. FindPair and GetPair therefore
// swap the lower id to the front first.
uint64_t PairKey(const Collider2D* a, const Collider2D* b) {
  return (static_cast<uint64_t>(a->id()) << 32) | static_cast<uint64_t>(b->id());
}

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    default: return b2_staticBody;
  }
}

glm::vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

// ---- Box2D callbacks: record only; reports go out after the step ----

struct PhysicsWorld::Listener : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit Listener(PhysicsWorld& w) : w(w) {}
  PhysicsWorld& w;

  // Replaces Box2D's own category and mask test, so the settings' layer table alone decides.
  // Fixtures without a collider collide with everything.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    return w.settings_.Collide(a->gameObject().layer, b->gameObject().layer);
  }

  void BeginContact(b2Contact* contact) override {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    ContactPair& p = w.GetPair(a, b, trigger);
    // The velocity is taken at first touch, before this contact is solved, because the solver will
    // have changed it by the time the report goes out.
    if (p.contacts.empty() && !p.reported) {
      // Box2D may list the fixtures in the opposite order to the pair, so they are matched to p.a
      // and p.b before subtracting.
      const b2Body* ba = (p.a == a ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
      const b2Body* bb = (p.a == a ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
      p.enterVelocity = V(bb->GetLinearVelocity()) - V(ba->GetLinearVelocity());
    }
    // Colliders made of several fixtures can have several contacts at once; the pair counts as
    // touching until the last one ends.
    p.contacts.push_back(contact);
  }

  void EndContact(b2Contact* contact) override {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    // The pair itself stays, so that DeliverContacts can notice it is empty and send the exit.
    // There is no pair when Detach dropped it before destroying the fixtures, which makes Box2D
    // end their contacts.
    ContactPair* p = w.FindPair(a, b);
    if (!p) return;
    auto it = std::find(p->contacts.begin(), p->contacts.end(), contact);
    if (it != p->contacts.end()) p->contacts.erase(it);
  }

  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (!a->hasSurfaceSpeed() && !b->hasSurfaceSpeed()) {
      if (contact->GetTangentSpeed() != 0) contact->SetTangentSpeed(0);  // a belt switched off
      return;
    }
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // With a normal of (0, 1) the tangent is (1, 0). This has to match the solver's own tangent,
    // or belts would run backwards.
    b2Vec2 tangent = b2Cross(wm.normal, 1.0f);
    float speed = 0;
    // The share of the body's local x axis that lies along the tangent; a belt turned upright
    // against a level tangent gives 0.
    auto along = [&](const b2Fixture* f) {
      float angle = f->GetBody()->GetAngle();
      return std::cos(angle) * tangent.x + std::sin(angle) * tangent.y;
    };
    // The solver drives (vB - vA) along the tangent to this value.
    if (a->hasSurfaceSpeed()) speed += a->surfaceSpeed() * along(contact->GetFixtureA());
    // Belt A below with speed 2 and normal (0, 1) gives +2, which pushes B to the right. With the
    // belt as B the normal is (0, -1), the tangent (-1, 0) and the share -1, so the result is
    // again +2 and A goes right.
    if (b->hasSurfaceSpeed()) speed -= b->surfaceSpeed() * along(contact->GetFixtureB());
    contact->SetTangentSpeed(speed);
  }

  // Box2D destroys a body's joints along with the body. Forgetting the pointer keeps the component
  // from using a freed joint and lets TryCreate make a new one later.
  void SayGoodbye(b2Joint* joint) override {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->Forget();
  }
  void SayGoodbye(b2Fixture*) override {}
};

// ---- setup ----

PhysicsWorld::PhysicsWorld(World& world, const PhysicsSettings& settings)
    : world_(world), settings_(settings) {
  b2world_ = std::make_unique<b2World>(b2Vec2(settings.gravity.x, settings.gravity.y));
  listener_ = std::make_unique<Listener>(*this);
  b2world_->SetContactListener(listener_.get());
  b2world_->SetContactFilter(listener_.get());
  b2world_->SetDestructionListener(listener_.get());
  b2BodyDef def;
  // A static body at the origin without rotation, so its local coordinates are world coordinates.
  // Joints without a connected body hang on it.
  ground_ = b2world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive nothing here: the world tears systems down first.
  for (Joint2D* j : joints_)
    if (j) j->Forget();
  // The listeners are taken off before the world is destroyed, after the joints have let go of
  // their pointers.
  b2world_->SetDestructionListener(nullptr);
  b2world_->SetContactListener(nullptr);
  b2world_.reset();
}

glm::vec2 PhysicsWorld::gravity() const { return V(b2world_->GetGravity()); }

void PhysicsWorld::SetGravity(const glm::vec2& g) {
  settings_.gravity = g;
  b2world_->SetGravity(b2Vec2(g.x, g.y));
  // Box2D does not apply gravity to sleeping bodies, so a resting one would ignore the change.
  for (auto& s : slots_)
    if (s->body) s->body->SetAwake(true);
}

// ---- bodies ----

void PhysicsWorld::ReadTransform(BodySlot& slot, glm::vec2& pos, float& angle) const {
  const Transform& t = slot.object->transform();
  glm::vec3 p = t.position();
  // Takes the 2D angle from where the rotation sends the x axis: a quarter turn yields (0, 1), and
  // atan2(1, 0) is 90 degrees in radians.
  glm::vec3 x = t.rotation() * glm::vec3(1, 0, 0);
  pos = {p.x, p.y};
  angle = std::atan2(x.y, x.x);
}

// Without a rigidbody the body is static. Stamps, scale and pose are stored as they are now, so
// the next sync finds nothing to do for an object that has not changed since.
BodySlot* PhysicsWorld::NewSlot(GameObject& object, Rigidbody2D* rb) {
  auto slot = std::make_unique<BodySlot>();
  slot->object = &object;
  slot->rigidbody = rb;
  glm::vec2 pos;
  float angle;
  ReadTransform(*slot, pos, angle);
  b2BodyDef def;
  def.type = rb ? ToB2(rb->bodyType()) : b2_staticBody;
  def.position.Set(pos.x, pos.y);
  def.angle = angle;
  def.userData.pointer = reinterpret_cast<uintptr_t>(slot.get());
  slot->body = b2world_->CreateBody(&def);
  Transform& t = object.transform();
  slot->chainStamp = ChainStamp(t);
  slot->ownStamp = t.changeStamp();
  glm::vec3 s = t.lossyScale();
  slot->scale = {s.x, s.y};
  slot->syncedPosition = pos;
  slot->syncedAngle = angle;
  BodySlot* raw = slot.get();
  slots_.push_back(std::move(slot));
  return raw;
}

// The Box2D body goes at once, but the slot's memory stays until the next step clears dead slots.
// Callers and loops that still hold the pointer can check its dead flag meanwhile.
void PhysicsWorld::FreeSlot(BodySlot* slot) {
  if (!slot || slot->dead) return;
  // Dropped from the map right away, so a later collider on this object gets a new slot instead of
  // the dead one.
  if (!slot->rigidbody) groundSlots_.erase(slot->object);
  b2world_->DestroyBody(slot->body);
  slot->body = nullptr;
  slot->dead = true;
  slot->colliders.clear();
  slotsDirty_ = true;
}

// Colliders on one object that have no rigidbody above them share a single static body.
BodySlot* PhysicsWorld::GroundSlotOf(GameObject& object) {
  if (auto it = groundSlots_.find(&object); it != groundSlots_.end()) return it->second;
  BodySlot* slot = NewSlot(object, nullptr);
  groundSlots_[&object] = slot;
  return slot;
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.slot_) return;
  BodySlot* slot = NewSlot(rb.gameObject(), &rb);
  // Set before ReattachTree, since ResolveSlot accepts a rigidbody only once it has a slot.
  rb.slot_ = slot;
  rb.frozenPosition_ = slot->syncedPosition;
  rb.ApplyToBody();
  ReattachTree(rb.gameObject());
  // Comes after the colliders: Box2D recomputes the mass when fixtures with density are added,
  // which would undo an override.
  rb.ApplyMassOverride();
  ConstraintsChanged(rb);
  triggerListDirty_ = true;
  // Joints may have been waiting for this body.
  TryCreateJoints();
  FlushExits();
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  BodySlot* slot = rb.slot_;
  if (!slot) return;
  // A copy, because Detach erases from the slot's own list and the colliders are needed again
  // below.
  std::vector<Collider2D*> colliders = slot->colliders;
  for (Collider2D* c : colliders) Detach(*c, false);
  // With the slot gone, ResolveSlot passes this body by, and the colliders move to a body further
  // up or to static ground.
  rb.slot_ = nullptr;
  frozen_.erase(std::remove(frozen_.begin(), frozen_.end(), &rb), frozen_.end());
  FreeSlot(slot);  // Box2D drops the joints on it; they wait for the body to come back
  for (Collider2D* c : colliders) {
    if (c->slot_ || !c->isActiveAndEnabled() || c->IsDestroying() || c->gameObject().IsDestroying()) continue;
    Attach(*c, ResolveSlot(*c));
  }
  triggerListDirty_ = true;
  FlushExits();
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D& rb) {
  if (!rb.slot_) return;
  rb.ApplyToBody();
  rb.ApplyMassOverride();
  triggerListDirty_ = true;
}

void PhysicsWorld::ConstraintsChanged(Rigidbody2D& rb) {
  if (!rb.slot_) return;
  bool positional = HasFlag(rb.constraints(), RigidbodyConstraints2D::FreezePosition);
  auto it = std::find(frozen_.begin(), frozen_.end(), &rb);
  if (positional && it == frozen_.end()) frozen_.push_back(&rb);
  if (!positional && it != frozen_.end()) frozen_.erase(it);
  // The position at this moment becomes the one that ApplyFreezesAfter restores.
  rb.frozenPosition_ = V(rb.slot_->body->GetPosition());
}

void PhysicsWorld::MassChanged(Rigidbody2D& rb) {
  for (Joint2D* j : joints_)
    if (j && j->joint() && j->Uses(&rb)) j->OnMassChanged();
}

void PhysicsWorld::TryCreateJoints() {
  for (size_t i = 0; i < joints_.size(); ++i)
    if (joints_[i] && !joints_[i]->joint()) joints_[i]->TryCreate(*this);
}

void PhysicsWorld::AddJoint(Joint2D& j) {
  // Stays listed even if TryCreate fails now, so that TryCreateJoints can try again.
  if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
  j.TryCreate(*this);
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
  j.DestroyJoint();
  joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
}

void PhysicsWorld::AddEffector(BuoyancyEffector2D& e) {
  if (std::find(effectors_.begin(), effectors_.end(), &e) == effectors_.end()) effectors_.push_back(&e);
}

void PhysicsWorld::RemoveEffector(BuoyancyEffector2D& e) {
  effectors_.erase(std::remove(effectors_.begin(), effectors_.end(), &e), effectors_.end());
}

// ---- colliders ----

BodySlot* PhysicsWorld::ResolveSlot(Collider2D& c) {
  // The nearest rigidbody wins, starting at the collider's own object. One without a slot is
  // skipped as if it were not there.
  for (Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->slot_) return rb->slot_;
  return GroundSlotOf(c.gameObject());
}

// Stops short of the body's own transform, so moving the body leaves the sum alone, while moving
// the collider or an object between them changes it. On the body's own object the sum is 0.
uint64_t PhysicsWorld::RelativeStamp(const Collider2D& c, const BodySlot& slot) const {
  uint64_t sum = 0;
  const Transform* stop = &slot.object->transform();
  for (const Transform* t = &c.transform(); t && t != stop; t = t->parent()) sum += t->changeStamp();
  return sum;
}

glm::mat3 PhysicsWorld::ToBodyMatrix(const Collider2D& c, const BodySlot& slot) const {
  // The body already carries this object's position and rotation, which leaves the scale.
  if (&c.gameObject() == slot.object) {
    glm::vec3 s = c.transform().lossyScale();
    return glm::mat3(glm::vec3(s.x, 0, 0), glm::vec3(0, s.y, 0), glm::vec3(0, 0, 1));
  }
  glm::mat4 m = c.transform().localToWorldMatrix();
  // Drops z from the 4x4 matrix: the x and y axes and the translation become the three columns.
  glm::mat3 world(glm::vec3(m[0].x, m[0].y, 0), glm::vec3(m[1].x, m[1].y, 0), glm::vec3(m[3].x, m[3].y, 1));
  glm::vec2 pos;
  float angle;
  ReadTransform(const_cast<BodySlot&>(slot), pos, angle);
  float cs = std::cos(angle), sn = std::sin(angle);
  // Inverse of the body frame (rotation then translation, no scale).
  glm::mat3 inv(glm::vec3(cs, -sn, 0), glm::vec3(sn, cs, 0),
                glm::vec3(-(cs * pos.x + sn * pos.y), -(-sn * pos.x + cs * pos.y), 1));
  // For a body at (2, 0) turned by 90 degrees, the world point (2, 3) becomes (3, 0), three units
  // along the body's local x axis.
  return inv * world;
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
  BodySlot* slot = c.slot_;
  if (!slot || !slot->body) return;
  glm::mat3 toBody = ToBodyMatrix(c, *slot);
  // A radius can take one factor only, so the longer axis decides: scale (2, 3) gives 3.
  float radiusScale = std::max(glm::length(glm::vec2(toBody[0])), glm::length(glm::vec2(toBody[1])));
  c.EmitShapes(toBody, radiusScale, [&](const b2Shape& shape) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = c.friction();
    fd.restitution = c.bounciness();
    fd.density = c.density();
    fd.isSensor = c.isTrigger();
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Box2D clones the shape, so the emitter may pass a local object that ends with the call.
    c.fixtures_.push_back(slot->body->CreateFixture(&fd));
  });
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  if (c.slot_ && c.slot_->body)
    for (b2Fixture* f : c.fixtures_) c.slot_->body->DestroyFixture(f);
  c.fixtures_.clear();
}

void PhysicsWorld::AfterFixturesChanged(BodySlot* slot) {
  // Creating or destroying fixtures can make Box2D recompute the mass from density, so the
  // override is applied anew.
  if (slot && !slot->dead && slot->rigidbody) slot->rigidbody->ApplyMassOverride();
}

void PhysicsWorld::Attach(Collider2D& c, BodySlot* slot) {
  if (!slot) return;
  // Given once and kept through later reattaching, so the order within a pair stays the same. Zero
  // means no id yet.
  if (!c.id_) c.id_ = nextColliderId_++;
  c.slot_ = slot;
  slot->colliders.push_back(&c);
  colliders_.push_back(&c);
  c.relativeStamp_ = RelativeStamp(c, *slot);
  if (auto* se = c.GetComponent<SurfaceEffector2D>(); se && se->isActiveAndEnabled())
    c.SetSurfaceSpeed(true, se->speed());
  BuildFixtures(c);
  AfterFixturesChanged(slot);
  if (c.isTrigger()) triggerListDirty_ = true;
}

// With deliverExits false the exits stay queued, so a caller in the middle of a larger change can
// flush them when the structure is whole again.
void PhysicsWorld::Detach(Collider2D& c, bool deliverExits) {
  BodySlot* slot = c.slot_;
  if (!slot) return;
  // Must precede DestroyFixtures and the clearing of slot_: the exit copies record the attached
  // bodies, and the EndContact calls that follow find no pair to report.
  DropPairsOf(c, false);  // structural part first; the exits go out below
  DestroyFixtures(c);
  slot->colliders.erase(std::remove(slot->colliders.begin(), slot->colliders.end(), &c), slot->colliders.end());
  // Nulled rather than erased, since SyncTransforms and others may be walking this list by index.
  if (auto it = std::find(colliders_.begin(), colliders_.end(), &c); it != colliders_.end()) {
    *it = nullptr;
    collidersDirty_ = true;
  }
  // Both are checked because isTrigger() may already hold the new value when TriggerChanged calls,
  // while the flag tells what the list still contains.
  if (c.nonDynamicTrigger_ || c.isTrigger()) triggerListDirty_ = true;
  if (c.nonDynamicTrigger_) {
    std::replace(nonDynamicTriggers_.begin(), nonDynamicTriggers_.end(), &c, static_cast<Collider2D*>(nullptr));
    c.nonDynamicTrigger_ = false;
  }
  c.slot_ = nullptr;
  // A static body exists just for its colliders and goes with the last one.
  if (!slot->rigidbody && slot->colliders.empty())
    FreeSlot(slot);
  else
    AfterFixturesChanged(slot);
  if (deliverExits) FlushExits();
}

void PhysicsWorld::FlushExits() {
  while (!pendingExits_.empty()) {
    // The queue is moved out before delivery because a handler may remove more colliders and queue
    // more exits; the outer loop then picks those up.
    auto exits = std::move(pendingExits_);
    pendingExits_.clear();
    for (auto& p : exits) Deliver(p, Phase::Exit);
  }
}

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.slot_) return;
  Attach(c, ResolveSlot(c));
}

void PhysicsWorld::RemoveCollider(Collider2D& c) { Detach(c, true); }

// Pairs are kept on purpose. Their old contacts end with the fixtures, and if the colliders touch
// again in the next step the pair goes on with a stay, not an exit and a new enter.
void PhysicsWorld::RebuildCollider(Collider2D& c) {
  if (!c.slot_) return;
  DestroyFixtures(c);
  BuildFixtures(c);
  AfterFixturesChanged(c.slot_);
}

void PhysicsWorld::TriggerChanged(Collider2D& c) {
  if (!c.slot_) return;
  BodySlot* slot = c.slot_;
  // A pair keeps the kind it was created with, so changing the flag needs new pairs: the old ones
  // exit as they were, and new ones enter in the new kind.
  Detach(c, false);
  // Detach frees a static slot when this was its last collider, so a dead slot has to be resolved
  // again.
  if (c.isActiveAndEnabled()) Attach(c, slot->dead ? ResolveSlot(c) : slot);
  FlushExits();
}

void PhysicsWorld::ReattachTree(GameObject& root) {
  auto colliders = root.GetComponentsInChildren<Collider2D>();
  for (Collider2D* c : colliders) {
    // Colliders without a slot are not in the simulation and are left to AddCollider.
    if (!c->slot_) continue;
    BodySlot* target = ResolveSlot(*c);
    if (target == c->slot_) {
      RebuildCollider(*c);  // the path to the body may have changed
      c->relativeStamp_ = RelativeStamp(*c, *target);
      continue;
    }
    Detach(*c, false);
    if (c->isActiveAndEnabled()) Attach(*c, ResolveSlot(*c));
  }
}

// ---- transforms ----

void PhysicsWorld::TransformChanged(Transform& transform, bool hierarchy) {
  // WriteTransform's own writes arrive here too and must not look like moves made by the game.
  if (writing_) return;
  transformsDirty_ = true;
  if (hierarchy) reparented_.emplace_back(&transform);
}

void PhysicsWorld::SyncTransforms() {
  if (!transformsDirty_) return;
  // Cleared before the work, so a change made by an exit handler below marks the transforms for
  // another sync.
  transformsDirty_ = false;
  if (!reparented_.empty()) {
    auto list = std::move(reparented_);
    reparented_.clear();
    // The objects may have been destroyed or deactivated since they were recorded, hence the check
    // on each reference.
    for (auto& ref : list)
      if (Transform* t = ref.Get(); t && t->gameObject().activeInHierarchy()) ReattachTree(t->gameObject());
    FlushExits();
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    BodySlot& slot = *slots_[i];
    if (slot.dead) continue;
    Transform& t = slot.object->transform();
    uint64_t chain = ChainStamp(t);
    if (chain == slot.chainStamp) continue;
    bool ownChanged = t.changeStamp() != slot.ownStamp;
    slot.chainStamp = chain;
    slot.ownStamp = t.changeStamp();
    glm::vec3 s = t.lossyScale();
    // Scale is built into the fixtures, as Box2D bodies have none, so a new scale means new
    // shapes.
    if (s.x != slot.scale.x || s.y != slot.scale.y) {
      slot.scale = {s.x, s.y};
      auto colliders = slot.colliders;
      for (Collider2D* c : colliders) RebuildCollider(*c);
    }
    // Dynamic bodies own their pose; only a write to their own transform moves them.
    bool follow = ownChanged || slot.body->GetType() != b2_dynamicBody;
    if (!follow) continue;
    glm::vec2 pos;
    float angle;
    ReadTransform(slot, pos, angle);
    // A stamp can change without a new pose, for instance when just the scale was written. Leaving
    // here avoids waking the body for nothing.
    if (pos == slot.syncedPosition && angle == slot.syncedAngle) continue;
    slot.body->SetTransform(b2Vec2(pos.x, pos.y), angle);
    slot.body->SetAwake(true);
    slot.syncedPosition = pos;
    slot.syncedAngle = angle;
    // Moving a frozen body by its transform moves its pin as well; otherwise the next step would
    // pull it back.
    if (slot.rigidbody) slot.rigidbody->frozenPosition_ = pos;
  }
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    // Colliders on the body's own object are done, since their shapes depend on the scale handled
    // above. The rest need new shapes once they move against their body.
    if (!c || !c->slot_ || &c->gameObject() == c->slot_->object) continue;
    uint64_t rel = RelativeStamp(*c, *c->slot_);
    if (rel == c->relativeStamp_) continue;
    c->relativeStamp_ = rel;
    RebuildCollider(*c);
  }
}

void PhysicsWorld::WriteTransform(BodySlot& slot) {
  b2Vec2 p = slot.body->GetPosition();
  float angle = slot.body->GetAngle();
  Transform& t = slot.object->transform();
  writing_ = true;
  // Physics is flat, so the object's depth is carried over unchanged.
  float z = t.position().z;
  t.SetPosition(glm::vec3(p.x, p.y, z));
  t.SetRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
  writing_ = false;
  // Taken after the write, so the next sync does not mistake this pose for an outside move and
  // send it back to Box2D.
  slot.chainStamp = ChainStamp(t);
  slot.ownStamp = t.changeStamp();
  slot.syncedPosition = {p.x, p.y};
  slot.syncedAngle = angle;
}

// ---- the step ----

void PhysicsWorld::ApplyFreezesBefore() {
  // Removes speed along frozen axes before solving; ApplyFreezesAfter then undoes what contacts
  // and joints added during the step.
  for (Rigidbody2D* rb : frozen_) {
    b2Body* b = rb->body();
    if (!b || b->GetType() != b2_dynamicBody) continue;
    b2Vec2 v = b->GetLinearVelocity();
    if (HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    b->SetLinearVelocity(v);
  }
}

void PhysicsWorld::ApplyFreezesAfter() {
  for (Rigidbody2D* rb : frozen_) {
    b2Body* b = rb->body();
    if (!b || b->GetType() != b2_dynamicBody) continue;
    b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    bool fx = HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePositionY);
    // The comma puts both assignments under the if. A body pinned at x = 4 and pushed to 4.1
    // returns to 4, while its y keeps the solved value.
    if (fx) p.x = rb->frozenPosition_.x, v.x = 0;
    if (fy) p.y = rb->frozenPosition_.y, v.y = 0;
    if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
    b->SetLinearVelocity(v);
  }
}

void PhysicsWorld::ApplyEffectors() {
  for (size_t i = 0; i < effectors_.size(); ++i)
    if (effectors_[i] && effectors_[i]->isActiveAndEnabled()) effectors_[i]->Apply(*this);
}

void PhysicsWorld::PhysicsStep(float dt) {
  // Dead slots and null colliders are cleared here, before any of this step's loops start to index
  // the lists.
  if (slotsDirty_) {
    std::erase_if(slots_, [](const auto& s) { return s->dead; });
    slotsDirty_ = false;
  }
  if (collidersDirty_) {
    std::erase(colliders_, nullptr);
    collidersDirty_ = false;
  }
  // Poses first, then freezes and effectors, so that these work on bodies where the game has put
  // them.
  SyncTransforms();
  ApplyFreezesBefore();
  ApplyEffectors();
  stepping_ = true;
  b2world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
  stepping_ = false;
  ApplyFreezesAfter();
  // Raised before the overlap test, which stamps pairs with this number; DeliverContacts compares
  // against the same value.
  ++step_;
  for (size_t i = 0; i < slots_.size(); ++i) {
    BodySlot& slot = *slots_[i];
    // Bodies that cannot have moved are skipped, and the exact comparison below spares a write for
    // those that stood still.
    if (slot.dead || !slot.rigidbody || slot.body->GetType() == b2_staticBody || !slot.body->IsAwake()) continue;
    b2Vec2 p = slot.body->GetPosition();
    if (p.x == slot.syncedPosition.x && p.y == slot.syncedPosition.y && slot.body->GetAngle() == slot.syncedAngle)
      continue;
    WriteTransform(slot);
  }
  // Has to run before DeliverContacts, or static and kinematic trigger pairs would look as if they
  // had parted.
  OverlapNonDynamicTriggers();
  DeliverContacts();
}

// ---- pairs ----

PhysicsWorld::ContactPair* PhysicsWorld::FindPair(Collider2D* a, Collider2D* b) {
  if (a->id() > b->id()) std::swap(a, b);
  auto it = pairIndex_.find(PairKey(a, b));
  return it == pairIndex_.end() ? nullptr : &pairs_[it->second];
}

PhysicsWorld::ContactPair& PhysicsWorld::GetPair(Collider2D* a, Collider2D* b, bool trigger) {
  if (a->id() > b->id()) std::swap(a, b);
  uint64_t key = PairKey(a, b);
  // An existing pair keeps its trigger kind, its velocity and its reported state, whatever is
  // passed in now.
  if (auto it = pairIndex_.find(key); it != pairIndex_.end()) return pairs_[it->second];
  pairIndex_[key] = static_cast<uint32_t>(pairs_.size());
  ContactPair& p = pairs_.emplace_back();
  p.a = a;
  p.b = b;
  p.key = key;
  p.trigger = trigger;
  // The counts let DropPairsOf return at once for a collider without pairs.
  ++a->pairCount_;
  ++b->pairCount_;
  return p;
}

// Contacts are left out, since Box2D may free them. The bodies are noted now, while the colliders
// are still attached.
PhysicsWorld::ContactPair PhysicsWorld::ExitCopy(const ContactPair& p) {
  ContactPair copy;
  copy.a = p.a;
  copy.b = p.b;
  copy.key = p.key;
  copy.trigger = p.trigger;
  copy.reported = p.reported;
  copy.rbA = p.a->attachedRigidbody();
  copy.rbB = p.b->attachedRigidbody();
  return copy;
}

// Marks the pair but leaves it in place, so that indices held by running loops and by pairIndex_
// stay right until CompactPairs.
void PhysicsWorld::DropPair(ContactPair& p) {
  if (p.dead) return;
  p.dead = true;
  p.contacts.clear();
  pairIndex_.erase(p.key);
  --p.a->pairCount_;
  --p.b->pairCount_;
  pairsDirty_ = true;
}

void PhysicsWorld::DropPairsOf(Collider2D& c, bool /*unused*/) {
  if (c.pairCount_ <= 0) return;
  for (auto& p : pairs_) {
    if (p.dead || (p.a != &c && p.b != &c)) continue;
    // A pair that has not sent its enter vanishes without an exit, so handlers see the two
    // matched.
    if (p.reported) pendingExits_.push_back(ExitCopy(p));
    DropPair(p);
  }
  if (!delivering_) CompactPairs();
}

void PhysicsWorld::CompactPairs() {
  if (!pairsDirty_ || delivering_) return;
  size_t out = 0;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    if (pairs_[i].dead) continue;
    // Keeps the order of the survivors. From A, dead, C the entry C moves from 2 to 1, its index
    // is updated to 1 and the size becomes 2.
    if (out != i) pairs_[out] = std::move(pairs_[i]);
    pairIndex_[pairs_[out].key] = static_cast<uint32_t>(out);
    ++out;
  }
  pairs_.resize(out);
  pairsDirty_ = false;
}

void PhysicsWorld::RebuildTriggerList() {
  triggerListDirty_ = false;
  // The flags of the old list are cleared first, so a trigger that no longer qualifies does not
  // keep one.
  for (Collider2D* c : nonDynamicTriggers_)
    if (c) c->nonDynamicTrigger_ = false;
  nonDynamicTriggers_.clear();
  for (Collider2D* c : colliders_) {
    if (!c || !c->slot_ || !c->isTrigger() || c->slot_->dead) continue;
    if (c->slot_->body->GetType() == b2_dynamicBody) continue;
    c->nonDynamicTrigger_ = true;
    nonDynamicTriggers_.push_back(c);
  }
}

// Box2D never pairs two bodies that are both static or kinematic; triggers on such pairs
// are found here.
void PhysicsWorld::OverlapNonDynamicTriggers() {
  if (triggerListDirty_) RebuildTriggerList();
  if (nonDynamicTriggers_.empty()) return;
  struct Query : b2QueryCallback {
    PhysicsWorld* w;
    Collider2D* trigger;
    b2Fixture* fixture;
    int32 child;
    bool ReportFixture(b2Fixture* g) override {
      Collider2D* other = ColliderOf(g);
      b2Body* bt = fixture->GetBody();
      b2Body* bo = g->GetBody();
      // Dynamic bodies are left out because Box2D reports those itself, and shapes on one body do
      // not meet each other.
      if (!other || other == trigger || bo == bt || bo->GetType() == b2_dynamicBody) return true;
      // Two such triggers would each find the other. For ids 3 and 5 the pair is recorded while 3
      // is the trigger and skipped while 5 is.
      if (other->nonDynamicTrigger_ && other->id() < trigger->id()) return true;  // seen from its side
      if (!w->settings_.Collide(trigger->gameObject().layer, other->gameObject().layer)) return true;
      for (int32 j = 0; j < g->GetShape()->GetChildCount(); ++j) {
        // The query compares enlarged boxes, so a candidate still needs the exact shape test.
        if (b2TestOverlap(fixture->GetShape(), child, g->GetShape(), j, bt->GetTransform(), bo->GetTransform())) {
          w->GetPair(trigger, other, true).ownSeen = w->step_;
          break;
        }
      }
      return true;
    }
  } query;
  query.w = this;
  for (size_t i = 0; i < nonDynamicTriggers_.size(); ++i) {
    Collider2D* t = nonDynamicTriggers_[i];
    if (!t || !t->slot_) continue;
    query.trigger = t;
    for (b2Fixture* f : t->fixtures_) {
      query.fixture = f;
      for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        query.child = child;
        b2world_->QueryAABB(&query, f->GetAABB(child));
      }
    }
  }
}

void PhysicsWorld::DeliverContacts() {
  ++delivering_;
  size_t count = pairs_.size();  // pairs only appear inside the step, never in a handler
  for (size_t i = 0; i < count; ++i) {
    ContactPair& p = pairs_[i];
    if (p.dead) continue;
    // Touching means a live Box2D contact or an overlap stamped in this very step; an older stamp
    // no longer counts.
    bool touching = !p.contacts.empty() || p.ownSeen == step_;
    if (!p.reported) {
      // The contact began and ended before it could be reported, so neither enter nor exit goes
      // out.
      if (!touching) {
        DropPair(p);
        continue;
      }
      // Set before the call: if a handler removes a collider during the enter, DropPairsOf sees a
      // reported pair and queues its exit.
      p.reported = true;
      p.rbA = p.a->attachedRigidbody();
      p.rbB = p.b->attachedRigidbody();
      Deliver(p, Phase::Enter);
    } else if (touching) {
      p.rbA = p.a->attachedRigidbody();
      p.rbB = p.b->attachedRigidbody();
      Deliver(p, Phase::Stay);
    } else {
      ContactPair copy = ExitCopy(p);
      // Dropped before delivery, so a handler that removes one of the colliders cannot queue the
      // same exit again.
      DropPair(p);
      Deliver(copy, Phase::Exit);
    }
  }
  --delivering_;
  CompactPairs();
}

namespace {
uint32_t HookBit(bool trigger, int phase) {
  static constexpr uint32_t kCollision[3] = {kHookCollisionEnter, kHookCollisionStay, kHookCollisionExit};
  static constexpr uint32_t kTrigger[3] = {kHookTriggerEnter, kHookTriggerStay, kHookTriggerExit};
  return trigger ? kTrigger[phase] : kCollision[phase];
}
// A cheap check that saves DeliverSide from building contact points nobody would receive.
bool AnyReceiver(const GameObject* o, uint32_t bit) {
  if (!o || o->IsDestroying() || !o->activeInHierarchy()) return false;
  for (auto& c : o->Components())
    if (c->Hooks() & bit) return true;
  return false;
}
}  // namespace

void PhysicsWorld::Deliver(ContactPair& p, Phase phase) {
  DeliverSide(p.a, p.b, p, phase, true);
  if (p.dead && phase != Phase::Exit) return;  // a handler removed one of the two
  DeliverSide(p.b, p.a, p, phase, false);
}

void PhysicsWorld::DeliverSide(Collider2D* self, Collider2D* other, const ContactPair& p, Phase phase, bool selfIsA) {
  uint32_t bit = HookBit(p.trigger, static_cast<int>(phase));
  Rigidbody2D* selfRb = selfIsA ? p.rbA : p.rbB;
  Rigidbody2D* otherRb = selfIsA ? p.rbB : p.rbA;
  GameObject* selfObj = &self->gameObject();
  // Null when the body sits on the collider's own object, which would otherwise get the call
  // twice. A collider on a child reports to the child first, then to the body's object.
  GameObject* bodyObj = selfRb && &selfRb->gameObject() != selfObj ? &selfRb->gameObject() : nullptr;
  bool onSelf = AnyReceiver(selfObj, bit), onBody = AnyReceiver(bodyObj, bit);
  if (!onSelf && !onBody) return;

  Collision2D collision;
  if (!p.trigger) {
    collision.collider = other;
    collision.otherCollider = self;
    collision.rigidbody = otherRb;
    collision.otherRigidbody = selfRb;
    collision.gameObject = &other->gameObject();
    if (phase == Phase::Enter) {
      // Stored as b minus a. If a stands still and b comes in at (-3, 0), a is told (-3, 0) and b
      // is told (3, 0).
      collision.relativeVelocity = selfIsA ? p.enterVelocity : -p.enterVelocity;
    } else {
      // Static ground has no rigidbody and counts as standing still.
      glm::vec2 vs = selfRb && selfRb->body() ? V(selfRb->body()->GetLinearVelocity()) : glm::vec2(0);
      glm::vec2 vo = otherRb && otherRb->body() ? V(otherRb->body()->GetLinearVelocity()) : glm::vec2(0);
      collision.relativeVelocity = vo - vs;
    }
    if (phase != Phase::Exit) {
      if (pointBuffers_.size() < static_cast<size_t>(delivering_ + 1)) pointBuffers_.resize(delivering_ + 1);
      // Chosen by nesting depth, so a delivery started inside a handler fills another buffer and
      // the outer report keeps its points.
      auto& points = pointBuffers_[delivering_];
      points.clear();
      for (b2Contact* c : p.contacts) {
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        bool selfIsFixtureA = ColliderOf(c->GetFixtureA()) == self;
        // Box2D's normal runs from fixture A to B, whereas a report needs it towards the receiver,
        // so it is flipped when the receiver is A.
        glm::vec2 n = selfIsFixtureA ? -V(wm.normal) : V(wm.normal);
        for (int32 k = 0; k < c->GetManifold()->pointCount; ++k) {
          ContactPoint2D cp;
          cp.point = V(wm.points[k]);
          cp.normal = n;
          cp.separation = wm.separations[k];
          cp.collider = other;
          cp.otherCollider = self;
          points.push_back(cp);
        }
      }
      collision.contacts = std::span<const ContactPoint2D>(points.data(), points.size());
    }
  }

  ++delivering_;
  auto call = [&](GameObject* obj) {
    auto& comps = obj->Components();
    // By index with the size read each time, because a handler may add components to this very
    // list.
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      // Tested for each component, as an earlier handler may have destroyed it or deactivated the
      // object.
      if (!(c->Hooks() & bit) || c->IsDestroying() || !obj->activeInHierarchy()) continue;
      auto* b = static_cast<Behaviour*>(c);
      switch (bit) {
        case kHookCollisionEnter: world_.Guard(*b, "OnCollisionEnter2D", [&] { b->OnCollisionEnter2D(collision); }); break;
        case kHookCollisionStay: world_.Guard(*b, "OnCollisionStay2D", [&] { b->OnCollisionStay2D(collision); }); break;
        case kHookCollisionExit: world_.Guard(*b, "OnCollisionExit2D", [&] { b->OnCollisionExit2D(collision); }); break;
        case kHookTriggerEnter: world_.Guard(*b, "OnTriggerEnter2D", [&] { b->OnTriggerEnter2D(other); }); break;
        case kHookTriggerStay: world_.Guard(*b, "OnTriggerStay2D", [&] { b->OnTriggerStay2D(other); }); break;
        case kHookTriggerExit: world_.Guard(*b, "OnTriggerExit2D", [&] { b->OnTriggerExit2D(other); }); break;
        default: break;
      }
    }
  };
  if (onSelf) call(selfObj);
  // The handlers on the collider's object may have ended the pair; the body's object then gets no
  // enter or stay for it.
  if (onBody && !(p.dead && phase != Phase::Exit)) call(bodyObj);
  --delivering_;
}

// ---- queries ----

namespace {
struct CollectQuery : b2QueryCallback {
  const b2Shape* probe = nullptr;
  b2Transform probeXf;
  b2Vec2 point;
  bool pointMode = false;
  uint32_t mask = ~0u;
  std::vector<Collider2D*>* out = nullptr;
  bool first = false;
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = ColliderOf(f);
    if (!c) return true;
    int layer = c->gameObject().layer;
    // The range test comes first because shifting by 32 or more, or by a negative number, is
    // undefined.
    if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) return true;
    // A collider with several fixtures is listed once.
    if (std::find(out->begin(), out->end(), c) != out->end()) return true;
    bool hit = false;
    if (pointMode) {
      hit = f->TestPoint(point);
    } else {
      for (int32 j = 0; j < f->GetShape()->GetChildCount() && !hit; ++j)
        hit = b2TestOverlap(probe, 0, f->GetShape(), j, probeXf, f->GetBody()->GetTransform());
    }
    if (hit) out->push_back(c);
    return !(hit && first);
  }
};
}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(const glm::vec2& centre, float radius, uint32_t layerMask) {
  // Brings in pending transform changes, so a query right after a move sees the new place.
  SyncTransforms();
  std::vector<Collider2D*> out;
  // Written as a negation so that NaN is refused along with negative values.
  if (!(radius >= 0)) return out;
  b2CircleShape circle;
  // A radius of 0 is raised to Box2D's slop to give the probe some size.
  circle.m_radius = std::max(radius, b2_linearSlop);
  CollectQuery q;
  q.probe = &circle;
  q.probeXf.Set(b2Vec2(centre.x, centre.y), 0);
  q.mask = layerMask;
  q.out = &out;
  b2AABB box;
  box.lowerBound.Set(centre.x - radius, centre.y - radius);
  box.upperBound.Set(centre.x + radius, centre.y + radius);
  b2world_->QueryAABB(&q, box);
  return out;
}

Collider2D* PhysicsWorld::OverlapCircle(const glm::vec2& centre, float radius, uint32_t layerMask) {
  auto all = OverlapCircleAll(centre, radius, layerMask);
  // The first in the query's order, which need not be the nearest.
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(const glm::vec2& point, uint32_t layerMask) {
  SyncTransforms();
  std::vector<Collider2D*> out;
  CollectQuery q;
  q.pointMode = true;
  q.point.Set(point.x, point.y);
  q.mask = layerMask;
  q.out = &out;
  b2AABB box;
  // The tiny box just gathers candidates; TestPoint decides. Edge shapes have no inside, so a
  // point does not hit them.
  box.lowerBound.Set(point.x - 1e-4f, point.y - 1e-4f);
  box.upperBound.Set(point.x + 1e-4f, point.y + 1e-4f);
  b2world_->QueryAABB(&q, box);
  return out;
}

Collider2D* PhysicsWorld::OverlapPoint(const glm::vec2& point, uint32_t layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

// Folds the pose and velocities of each live rigidbody into one number, so two runs can be
// compared. Slot order counts, and so does each bit of the floats.
uint64_t PhysicsWorld::StateHash() const {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      // Takes the bytes by shifting, lowest first, so the result does not depend on the machine's
      // byte order.
      h ^= (bits >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  };
  for (auto& s : slots_) {
    if (s->dead || !s->rigidbody) continue;
    const b2Body* b = s->body;
    mix(b->GetPosition().x);
    mix(b->GetPosition().y);
    mix(b->GetAngle());
    mix(b->GetLinearVelocity().x);
    mix(b->GetLinearVelocity().y);
    mix(b->GetAngularVelocity());
  }
  return h;
}

}  // namespace dino
