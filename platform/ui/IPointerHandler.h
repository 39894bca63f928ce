#pragma once
// Touch reports for a component: derive a Behaviour from this too and override what it
// needs. The UI event system finds handlers with dynamic_cast on the touched object's
// components (disabled ones included, as with messages) and calls them in component order.
#include <glm/vec2.hpp>

namespace dino {

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  // true when a finger goes down on the object, false when that finger lifts (wherever it is).
  virtual void OnPress(bool pressed) {}
  // The finger went down and up on this object without travelling past the click threshold.
  virtual void OnClick() {}
  // The pressing finger moved; delta in screen pixels since its last report.
  virtual void OnDrag(glm::vec2 delta) {}
};

}  // namespace dino
