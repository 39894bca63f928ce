/*
 * Passes each touch report on to the matching handler list with this object as first argument; Get
 * reuses an existing listener, so callers share its lists.
 */
#include "platform/ui/UIEventListener.h"

#include "platform/object/World.h"

namespace dino {

UIEventListener* UIEventListener::Get(GameObject* object) {
  if (!object) return nullptr;
  if (auto* listener = object->GetComponent<UIEventListener>()) return listener;
  return object->AddComponent<UIEventListener>();
}

void UIEventListener::OnPress(bool pressed) { onPress.Raise(&gameObject(), pressed); }
void UIEventListener::OnClick() { onClick.Raise(&gameObject()); }
void UIEventListener::OnDrag(glm::vec2 delta) { onDrag.Raise(&gameObject(), delta); }

}  // namespace dino
