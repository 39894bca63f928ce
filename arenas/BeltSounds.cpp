/*
 * Plays the belt's turn clip, waits for its end and then starts the running clip, using the audio
 * manager as the only record of what is sounding.
 */
#include "arenas/BeltSounds.h"

#include "core/App.h"
#include "core/MgrAudio.h"

namespace dino {

namespace {
constexpr const char* kTurnClip = "come_about";
constexpr const char* kRunClip = "conveyor_turn_on";
}  // namespace

Routine BeltSounds() {
  MgrAudio* audio = App::GetAudio();
  if (!audio) co_return;
  // Cut first, or the running loop would sound under the turn clip.
  if (audio->IsPlaying(kRunClip)) audio->StopSound(kRunClip);
  audio->PlaySound(kTurnClip, false, 1, 1, {}, false);
  while (true) {
    // Fetched again after each wait, since the manager may be gone by then.
    audio = App::GetAudio();
    if (!audio) co_return;
    if (!audio->IsPlaying(kTurnClip)) break;
    co_await NextFrame();
  }
  audio->PlaySound(kRunClip, true, 1, 1, {}, false);
}

bool BeltTurnSoundPlaying() {
  MgrAudio* audio = App::GetAudio();
  return audio && audio->IsPlaying(kTurnClip);
}

void StopBeltSounds() {
  MgrAudio* audio = App::GetAudio();
  if (!audio) return;
  if (audio->IsPlaying(kRunClip)) audio->StopSound(kRunClip);
  if (audio->IsPlaying(kTurnClip)) audio->StopSound(kTurnClip);
}

}  // namespace dino
