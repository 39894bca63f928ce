#pragma once
// A catcher: an obstacle that falls into its trigger is removed (and counted off once).
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class BallCheck : public Behaviour {
 public:
  static void Describe(Fields<BallCheck>&) {}
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace dino
