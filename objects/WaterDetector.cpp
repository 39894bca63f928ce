/*
 * Turns a body's passage through this trigger into a splash on the parent's water, placed at the
 * detector's local x rather than the body's.
 */
#include "objects/WaterDetector.h"

#include "objects/Water.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

void WaterDetector::Start() {
  Transform* parent = transform().parent();
  water = parent ? parent->gameObject().GetComponent<Water>() : nullptr;
}

void WaterDetector::Cross(Collider2D* other) {
  if (!water) Start();  // a crossing in the step before its first frame
  Water* w = water.Get();
  // Colliders without a rigidbody carry no velocity and are ignored.
  const Rigidbody2D* body = other ? other->attachedRigidbody() : nullptr;
  if (!w || !body) return;
  w->Splash(transform().localPosition().x, body->velocity());
}

}  // namespace dino
