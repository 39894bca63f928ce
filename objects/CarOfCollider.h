#pragma once
// The car a collider belongs to. A car's colliders may sit on child objects, so the
// collider's body is asked too.
#include "match/CarClass.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

inline CarClass* CarOfCollider(Collider2D* collider) {
  if (!collider) return nullptr;
  if (auto* car = collider->gameObject().GetComponent<CarClass>()) return car;
  if (Rigidbody2D* body = collider->attachedRigidbody()) return body->gameObject().GetComponent<CarClass>();
  return nullptr;
}

}  // namespace dino
