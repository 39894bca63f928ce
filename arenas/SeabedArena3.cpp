/*
 * Passes the running flag to the paws before the shared arena code, and wakes the cuttlefish after
 * the clams and fish.
 */
#include "arenas/SeabedArena3.h"

namespace dino {

void SeabedArena3::SetArenaRunning(bool running) {
  for (const auto& p : pawOrgans)
    if (PawOrgan* paw = p.Get()) paw->SetRunning(running);
  MatchArena::SetArenaRunning(running);
}

void SeabedArena3::StartHazards() {
  StartClams();
  StartFish();
  if (CuttlefishMove* cuttlefish = cuttlefishMove.Get()) {
    cuttlefish->gameObject().SetActive(true);
    cuttlefish->StartMove();
  }
}

}  // namespace dino
