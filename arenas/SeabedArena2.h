#pragma once
// Seabed arena 2: hands on pivots that shake while the round runs and go limp when it ends.
#include <vector>

#include "arenas/SeabedArena.h"
#include "objects/ShakeHand.h"

namespace dino {

class SeabedArena2 : public SeabedArena {
 public:
  std::vector<Ref<ShakeHand>> shakeHands;

  static void Describe(Fields<SeabedArena2>& f) {
    f.Inherit<SeabedArena>().Add("shakeHands", &SeabedArena2::shakeHands);
  }

 protected:
  void StartHazards() override;
  void StopHazards() override { SetShaking(false); }

 private:
  void SetShaking(bool on);
};

}  // namespace dino
