#pragma once
// The level music and ambience an arena starts when it opens: both looped, at the audio
// manager's volume ratio. A track that still plays is left playing.
#include "core/App.h"
#include "core/MgrAudio.h"

namespace dino {

inline void StartWorldMusic(const char* music, const char* ambience) {
  MgrAudio* audio = App::GetAudio();
  if (!audio) return;
  audio->PlaySound(music, true, 1, 1, {}, false);
  audio->PlaySound(ambience, true, 1, 1, {}, false);
}

}  // namespace dino
