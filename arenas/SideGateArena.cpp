/*
 * Starts the arena's sounds once the opening frame has ended, then opens the gates and turns on
 * prop spawning when the round runs.
 */
#include "arenas/SideGateArena.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "match/PropManager.h"

namespace dino {

Routine SideGateArena::OpenArena(int index) {
  co_await EndOfFrame();
  openIndex = index;
  // A track that still plays from the last arena keeps playing.
  if (MgrAudio* audio = App::GetAudio()) {
    if (!music.empty()) audio->PlaySound(music, true, 1, 1, {}, false);
    if (!ambience.empty()) audio->PlaySound(ambience, true, 1, 1, {}, false);
  }
  ResetArena();
}

void SideGateArena::SetArenaRunning(bool running) {
  if (running) {
    OpenSideGates(moveUp);
    if (!propManager) propManager = gameObject().GetComponent<PropManager>();
    if (PropManager* props = propManager.Get()) props->SetSpawning(true);
    return;
  }
  // Stopping halts only the props, through the manager found at the start; the gates are left as
  // they are.
  if (PropManager* props = propManager.Get()) props->SetSpawning(false);
}

}  // namespace dino
