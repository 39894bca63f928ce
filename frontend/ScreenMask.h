#pragma once
// Keeps the widget on its object exactly the size of the screen, centred on the UI root, so
// a dim behind a dialog covers every shape of window and nothing of it lies off the screen.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class ScreenMask : public Behaviour {
 public:
  static void Describe(Fields<ScreenMask>&) {}
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
  void Fit();
};

}  // namespace dino
