/*
 * Sets the hands shaking beside the shared clams and fish, through one switch that also stills
 * them.
 */
#include "arenas/SeabedArena2.h"

namespace dino {

void SeabedArena2::SetShaking(bool on) {
  for (const auto& h : shakeHands)
    if (ShakeHand* hand = h.Get()) hand->SetShaking(on);
}

void SeabedArena2::StartHazards() {
  SetShaking(true);
  StartClams();
  StartFish();
}

}  // namespace dino
