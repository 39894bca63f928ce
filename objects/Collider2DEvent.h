#pragma once
// Hands the contact and trigger reports of its object to code elsewhere (arena scripts,
// menus). Each field holds one handler: assigning replaces, so a script that binds again
// never gets called twice.
#include <functional>

#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace dino {

// (the relay's own object, the contact); the own object lets one handler serve several relays.
using CollisionEventHandler = std::function<void(GameObject*, const Collision2D&)>;
using TriggerEventHandler = std::function<void(GameObject*, Collider2D*)>;

class Collider2DEvent : public Behaviour {
 public:
  CollisionEventHandler Event_ColliderEnter2D;
  CollisionEventHandler Event_ColliderStay2D;
  CollisionEventHandler Event_ColliderExit2D;
  TriggerEventHandler Event_TriggerEnter2D;
  TriggerEventHandler Event_TriggerStay2D;
  TriggerEventHandler Event_TriggerExit2D;

  // The object's relay, added first when it has none; it reports from the next contact on.
  static Collider2DEvent* GetOrAdd(GameObject* object);

  void OnCollisionEnter2D(const Collision2D& collision) override { Raise(Event_ColliderEnter2D, collision); }
  void OnCollisionStay2D(const Collision2D& collision) override { Raise(Event_ColliderStay2D, collision); }
  void OnCollisionExit2D(const Collision2D& collision) override { Raise(Event_ColliderExit2D, collision); }
  void OnTriggerEnter2D(Collider2D* other) override { Raise(Event_TriggerEnter2D, other); }
  void OnTriggerStay2D(Collider2D* other) override { Raise(Event_TriggerStay2D, other); }
  void OnTriggerExit2D(Collider2D* other) override { Raise(Event_TriggerExit2D, other); }

 private:
  // A copy is called, so a handler may replace itself (or drop the relay) while it runs.
  template <class Handler, class Arg>
  void Raise(const Handler& field, Arg&& arg) {
    if (!field) return;
    Handler handler = field;
    handler(&gameObject(), arg);
  }
};

}  // namespace dino
