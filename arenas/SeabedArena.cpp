/*
 * Starts the clams and fish the seabed arenas share, skipping empty references; a fish is made
 * active before it moves.
 */
#include "arenas/SeabedArena.h"

namespace dino {

void SeabedArena::StartClams() {
  for (const auto& c : bubbleFactorys)
    if (BubbleFactory* clam = c.Get()) clam->Activate();
}

void SeabedArena::StartFish() {
  for (const auto& f : fishMoves) {
    FishMove* fish = f.Get();
    if (!fish) continue;
    fish->gameObject().SetActive(true);
    fish->StartMove();
  }
}

}  // namespace dino
