#pragma once
// Spits a burst of bubbles that fly off in random directions (the seabed octopus). Each
// call of Activate starts another burst; bursts do not cancel each other.
#include <memory>
#include <vector>

#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"

namespace dino {

class Bubble : public Behaviour {
 public:
  Ref<GameObject> propBase;          // parent of the bubbles, so the round clear takes them
  float minForce = 1;
  float maxForce = 2;
  std::vector<Ref<GameObject>> dirs;  // the up axis of each is a possible direction
  std::shared_ptr<Prefab> bubblePre;  // has a 2D rigid body
  // A bubble that never meets the play area's edge or a car still goes after this long.
  float lifeTime = 60;

  static void Describe(Fields<Bubble>& f);

  void Activate();

 private:
  Routine Burst();
  void SpawnOne();
};

}  // namespace dino
