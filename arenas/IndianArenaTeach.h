#pragma once
// The Indian tutorial: the common tutorial frame and the reversing conveyor belt of arena 3
// (without its face), which runs only while the player's car is in the belt's zone. Entering
// starts it (1 s later, in a random direction); leaving stops its wheels, tassels and
// sounds at once, while the belt surface goes on at its last speed.
#include "arenas/IndianConveyor.h"
#include "arenas/TeachArena.h"

namespace dino {

class IndianArenaTeach : public IndianConveyor<TeachArena> {
 public:
  Ref<GameObject> audioTemp;  // the belt's zone: a trigger

  static constexpr float kFirstWait = 1;

  static void Describe(Fields<IndianArenaTeach>& f) {
    f.Inherit<TeachArena>();
    DescribeBelt(f);
    f.Add("audioTemp", &IndianArenaTeach::audioTemp);
  }

  Routine OpenArena(int index) override;

  void OnConveyorZoneEnter(GameObject* self, Collider2D* other);
  void OnConveyorZoneExit(GameObject* self, Collider2D* other);

 protected:
  void BindWorldTriggers() override;
};

}  // namespace dino
