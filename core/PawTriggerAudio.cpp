/*
 * Keeps a list of the target's colliders now inside the trigger and plays a clip only when that
 * list stops being empty or becomes empty again. Both trigger callbacks drop dead references
 * before they judge emptiness.
 */
#include "core/PawTriggerAudio.h"

#include <algorithm>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

void PawTriggerAudio::Describe(Fields<PawTriggerAudio>& f) {
  f.Add("downAudioName", &PawTriggerAudio::downAudioName)
      .Add("upAudioName", &PawTriggerAudio::upAudioName)
      .Add("targetName", &PawTriggerAudio::targetName);
}

bool PawTriggerAudio::IsTarget(const Collider2D& collider) const {
  const Rigidbody2D* body = collider.attachedRigidbody();
  // The name is taken from the rigidbody's object when there is one, so colliders on its child
  // objects count as the target too.
  const GameObject& owner = body ? body->gameObject() : collider.gameObject();
  return !targetName.empty() && owner.name == targetName;
}

void PawTriggerAudio::ForgetGone() {
  std::erase_if(inside_, [](const Ref<Collider2D>& c) { return !c; });
}

void PawTriggerAudio::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !IsTarget(*other)) return;
  // A collider destroyed inside the trigger leaves a dead entry; counted here, it would keep the
  // down clip silent.
  ForgetGone();
  bool first = inside_.empty();
  if (std::find(inside_.begin(), inside_.end(), other) == inside_.end())
    inside_.emplace_back(other);
  if (first) Play(downAudioName);
}

void PawTriggerAudio::OnTriggerExit2D(Collider2D* other) {
  if (!other) return;
  // Looked up by collider, not by name: a body renamed or unparented on the way still leaves.
  auto it = std::find(inside_.begin(), inside_.end(), other);
  if (it == inside_.end()) return;
  inside_.erase(it);
  ForgetGone();
  if (inside_.empty()) Play(upAudioName);
}

void PawTriggerAudio::Play(const std::string& name) {
  if (name.empty()) return;
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound(name, false, 1, 1, {}, false);
}

}  // namespace dino
