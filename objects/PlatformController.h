#pragma once
// A platform both cars drive over on their way in: once the player's and the enemy's car
// have each passed its trigger, its colliders go off and the controller removes itself.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class PlatformController : public Behaviour {
 public:
  bool playerPassed = false;
  bool enemyPassed = false;

  static void Describe(Fields<PlatformController>&) {}
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace dino
