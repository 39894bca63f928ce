#include "objects/VisibleEvent.h"

namespace dino {

VisibleEvent* VisibleEvent::GetOrAdd(GameObject* object) {
  if (!object) {
    Log::Error("VisibleEvent.GetOrAdd: no object given");
    return nullptr;
  }
  if (auto* relay = object->GetComponent<VisibleEvent>()) return relay;
  return object->AddComponent<VisibleEvent>();
}

bool VisibleEvent::IsReleasing(const GameObject& object) {
  if (object.world().QuitRequested()) return true;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().IsDestroying()) return true;
  return false;
}

void VisibleEvent::Raise(const std::function<void()>& field) {
  // Visibility reaches disabled behaviours too; a disabled relay stays quiet.
  if (!enabled() || !field || IsReleasing(gameObject())) return;
  std::function<void()> handler = field;  // the handler may replace itself
  handler();
}

}  // namespace dino
