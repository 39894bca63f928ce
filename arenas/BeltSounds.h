#pragma once
// The Indian conveyor's sounds: at each reversal the turn-around sound, then the running
// loop once it has ended; both stop when the belt stops.
#include "platform/routine/Routine.h"

namespace dino {

// A timed sequence for the belt's owner to run by name.
Routine BeltSounds();
bool BeltTurnSoundPlaying();
void StopBeltSounds();

}  // namespace dino
