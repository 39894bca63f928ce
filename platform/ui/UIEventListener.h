#pragma once
// Handler lists for the touch reports of one object, for code that has no component of its
// own there. Lists may be changed (add, remove, Set) from inside a handler.
#include <glm/vec2.hpp>

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/UIHandlerList.h"

namespace dino {

class GameObject;

class UIEventListener : public Behaviour, public IPointerHandler {
 public:
  UIHandlerList<GameObject*, bool> onPress;
  UIHandlerList<GameObject*> onClick;
  UIHandlerList<GameObject*, glm::vec2> onDrag;

  static void Describe(Fields<UIEventListener>&) {}

  // The object's listener, added when it has none (nullptr for nullptr).
  static UIEventListener* Get(GameObject* object);

  void OnPress(bool pressed) override;
  void OnClick() override;
  void OnDrag(glm::vec2 delta) override;
};

}  // namespace dino
