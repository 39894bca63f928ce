#pragma once
// The match flow; for now its shared round-over flag.
#include "platform/object/World.h"

namespace dino {

class FightSceneManager : public Behaviour {
 public:
  // True from the moment a car is out until the next arena's drivers are seated. Kept
  // across scene switches (per world, like a static).
  static bool isStageOver();
  static void SetStageOver(bool over);
};

struct FightSceneStatics {
  bool isStageOver = false;
};

}  // namespace dino
