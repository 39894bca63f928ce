#pragma once
// Small builders and a report recorder shared by the physics tests.
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace dino::test {

inline PhysicsWorld& Physics(World& w) { return *w.GetSystem<PhysicsWorld>(); }

// A contact with `other`, as a collision hook receives it (no contact points).
inline Collision2D ContactWith(Collider2D* other) {
  Collision2D c;
  c.collider = other;
  c.gameObject = &other->gameObject();
  c.rigidbody = other->attachedRigidbody();
  return c;
}

// A box object; with a body unless bodyType is empty (then the collider is static).
inline GameObject* MakeBox(World& w, const std::string& name, glm::vec2 pos, glm::vec2 size,
                           std::optional<RigidbodyType2D> bodyType = RigidbodyType2D::Dynamic, bool trigger = false) {
  GameObject* go = w.CreateGameObject(name);
  go->transform().SetPosition({pos.x, pos.y, 0});
  if (bodyType) go->AddComponent<Rigidbody2D>()->SetBodyType(*bodyType);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return go;
}

inline GameObject* MakeFloor(World& w, float y = 0, float width = 40) {
  return MakeBox(w, "Floor", {0, y - 0.5f}, {width, 1}, std::nullopt);
}

// Records every contact and trigger report as "Hook:other@step".
class ReportRecorder : public Behaviour {
 public:
  std::vector<std::string> events;
  std::vector<Collision2D> lastCollisions;  // contacts are dropped (valid only in the call)
  std::vector<ContactPoint2D> lastPoints;

  void OnCollisionEnter2D(const Collision2D& c) override { Note("CollisionEnter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c); }
  void OnTriggerEnter2D(Collider2D* o) override { NoteTrigger("TriggerEnter", o); }
  void OnTriggerStay2D(Collider2D* o) override { NoteTrigger("TriggerStay", o); }
  void OnTriggerExit2D(Collider2D* o) override { NoteTrigger("TriggerExit", o); }

  int Count(const std::string& prefix) const {
    int n = 0;
    for (auto& e : events)
      if (e.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  void Clear() {
    events.clear();
    lastCollisions.clear();
  }

 private:
  std::string Step() { return std::to_string(Physics(world()).stepCount()); }
  void Note(const char* what, const Collision2D& c) {
    events.push_back(std::string(what) + ":" + c.gameObject->name + "@" + Step());
    Collision2D copy = c;
    lastPoints.assign(c.contacts.begin(), c.contacts.end());
    copy.contacts = {};
    lastCollisions.push_back(copy);
  }
  void NoteTrigger(const char* what, Collider2D* o) {
    events.push_back(std::string(what) + ":" + o->gameObject().name + "@" + Step());
  }
};

// Steps exactly n physics steps (one frame per step).
inline void Steps(TestWorld& w, int n) {
  for (int i = 0; i < n; ++i) w.Frame(w.time().fixedDeltaTime);
}

}  // namespace dino::test
