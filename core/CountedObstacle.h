#pragma once
// The mark on an obstacle that counts towards the round's `MgrData.obstacleNum`. Several
// things remove obstacles (the border, the obstacles' own checks); the mark makes sure
// each counted one lowers the count exactly once, whichever gets there first.
#include "platform/object/World.h"

namespace dino {

class CountedObstacle : public Behaviour {
 public:
  bool removed = false;

  // Marks the obstacle and adds one to the count; an obstacle already marked is not
  // counted again. Returns the mark (nullptr without an object).
  static CountedObstacle* Count(GameObject* obstacle);
  // Destroys the obstacle (the counted object it is part of, if any). A counted one that was not removed yet lowers the count by one,
  // never below 0; an obstacle that was never counted changes nothing.
  static void Remove(GameObject* obstacle);
};

}  // namespace dino
