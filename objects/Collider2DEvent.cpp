/*
 * Looks for a relay already on the object before adding one, so repeated calls share the same
 * handler fields.
 */
#include "objects/Collider2DEvent.h"

namespace dino {

Collider2DEvent* Collider2DEvent::GetOrAdd(GameObject* object) {
  if (!object) {
    Log::Error("Collider2DEvent.GetOrAdd: no object given");
    return nullptr;
  }
  if (auto* relay = object->GetComponent<Collider2DEvent>()) return relay;
  return object->AddComponent<Collider2DEvent>();
}

}  // namespace dino
