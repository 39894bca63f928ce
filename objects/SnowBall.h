#pragma once
// A big snowball held in place (by its body's constraints) until a car knocks it loose; once
// loose it rolls, and the first time it reaches a floor it crumbles and goes 3 s later.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class SnowBall : public Behaviour {
 public:
  bool isReleased = false;
  bool landed = false;

  static constexpr float kLifeAfterLanding = 3;

  static void Describe(Fields<SnowBall>&) {}

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace dino
