#pragma once
// Hide: deactivates its own object; bound to an animation event or a control.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class HideObj : public Behaviour {
 public:
  static void Describe(Fields<HideObj>& f) { f.Method("Hide", &HideObj::Hide); }

  void Hide() { gameObject().SetActive(false); }
};

}  // namespace dino
