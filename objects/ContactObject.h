#pragma once
// The object a contact or trigger report stands for. A car's colliders may sit on untagged
// or tagged parts below the body, so the body's object speaks for them when it is tagged;
// a collider without a body (floors, walls) or under an untagged body speaks for itself.
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

inline GameObject* ContactObject(Collider2D* collider) {
  if (!collider) return nullptr;
  if (Rigidbody2D* body = collider->attachedRigidbody())
    if (!body->gameObject().CompareTag("Untagged")) return &body->gameObject();
  return &collider->gameObject();
}

// Whether a collider is part of a car: its own object or the one it reports for is tagged
// "Car" (the body) or "CarAcce" (an accessory); both count as the car.
inline bool IsCarCollider(Collider2D* collider) {
  if (!collider) return false;
  for (GameObject* o : {&collider->gameObject(), ContactObject(collider)})
    if (o && (o->CompareTag("Car") || o->CompareTag("CarAcce"))) return true;
  return false;
}

}  // namespace dino
