#pragma once
// A field that names an operation to call later ("oncomplete" callbacks, animation events).
#include <string>

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

namespace dino {

struct NamedMessage {
  Ref<GameObject> target;  // empty: the object that sends it
  std::string method;

  bool IsSet() const { return !method.empty(); }
  // Calls the operation on the target (or on self); false when nobody has it.
  bool Send(GameObject& self, const MessageArg& arg = {}) const;
};

}  // namespace dino
