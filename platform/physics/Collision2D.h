#pragma once
// What a collision report carries. Valid only during the call that receives it.
#include <span>

#include <glm/vec2.hpp>

namespace dino {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
  glm::vec2 point{0, 0};
  glm::vec2 normal{0, 0};  // points away from the other collider, towards this one
  float separation = 0;
  Collider2D* collider = nullptr;       // the other side
  Collider2D* otherCollider = nullptr;  // this side
};

class Collision2D {
 public:
  Collider2D* collider = nullptr;        // the other collider
  Collider2D* otherCollider = nullptr;   // the collider of the receiving side
  Rigidbody2D* rigidbody = nullptr;      // the other collider's body (nullptr: static ground)
  Rigidbody2D* otherRigidbody = nullptr; // the receiving side's body
  GameObject* gameObject = nullptr;      // the other collider's object
  glm::vec2 relativeVelocity{0, 0};      // the other side's velocity minus this side's
  std::span<const ContactPoint2D> contacts;  // world contact points; empty on exit

  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace dino
