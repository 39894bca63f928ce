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

}  // namespace dino
