/*
 * Plays and stops sounds by clip name on behalf of animation events, passing each request to the
 * MgrAudio that App holds. Describe binds the handlers to the names by which they can be called.
 * The visible-only handlers ask Visible first and then go through PlayAudio or PlayAudioOnce.
 * Without a MgrAudio, requests are dropped silently.
 */
#include "core/AE_Audio.h"

#include <vector>

#include "core/App.h"
#include "core/MgrAudio.h"

namespace dino {

void AE_Audio::Describe(Fields<AE_Audio>& f) {
  // These strings are separate from the C++ names: renaming a method does not rename its event.
  f.Method("PlayAudio", &AE_Audio::PlayAudio)
      .Method("PlayAudioOnce", &AE_Audio::PlayAudioOnce)
      .Method("PlayAudioIfVisible", &AE_Audio::PlayAudioIfVisible)
      .Method("PlayAudioOnceIfVisible", &AE_Audio::PlayAudioOnceIfVisible)
      .Method("StopAudio", &AE_Audio::StopAudio)
      .Method("PlayAudioLoop", &AE_Audio::PlayAudioLoop)
      .Method("PlayRandomIfVisible", &AE_Audio::PlayRandomIfVisible);
}

void AE_Audio::Start() {
  // A renderer that is already set is kept.
  if (!spriteRenderer) spriteRenderer = Ref<SpriteRenderer>(gameObject().GetComponent<SpriteRenderer>());
}

bool AE_Audio::Visible() {
  // An animation event may fire before Start (on the animator's first frame): look now.
  if (!spriteRenderer) spriteRenderer = Ref<SpriteRenderer>(gameObject().GetComponent<SpriteRenderer>());
  // Looked up again on each call while missing, so a renderer added later is still found.
  if (!spriteRenderer) {
    Log::Warning("AE_Audio on '" + gameObject().name + "': no sprite renderer; visible-only sounds stay silent");
    return false;
  }
  return spriteRenderer->isVisible();
}

void AE_Audio::PlayAudio(std::string name) {
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound(name, false, 1, 1, {}, false);
}

void AE_Audio::PlayAudioOnce(std::string name) {
  if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot(name, 1, 1, false);
}

void AE_Audio::PlayAudioIfVisible(std::string name) {
  if (Visible()) PlayAudio(std::move(name));
}

void AE_Audio::PlayAudioOnceIfVisible(std::string name) {
  if (Visible()) PlayAudioOnce(std::move(name));
}

void AE_Audio::StopAudio(std::string name) {
  if (MgrAudio* audio = App::GetAudio()) audio->StopSound(name);
}

void AE_Audio::PlayAudioLoop(std::string name) {
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound(name, true, 1, 1, {}, false);
}

void AE_Audio::PlayRandomIfVisible(std::string names) {
  if (!Visible()) return;
  // Doubled blanks would give empty parts, which name no clip: skip them.
  std::vector<std::string> parts;
  size_t from = 0;
  // "a  b" gives "a", an empty stretch that is skipped, then "b".
  while (from <= names.size()) {
    size_t blank = names.find(' ', from);
    if (blank == std::string::npos) blank = names.size();
    if (blank > from) parts.push_back(names.substr(from, blank - from));
    from = blank + 1;
  }
  if (parts.empty()) {
    Log::Warning("AE_Audio.PlayRandomIfVisible on '" + gameObject().name + "': no clip names");
    return;
  }
  // The index must stay below parts.size(), so this relies on Range leaving out its upper bound.
  const std::string& pick = parts[world().random().Range(0, static_cast<int>(parts.size()))];
  PlayAudioOnce(pick);
}

}  // namespace dino
