#pragma once
// On a wheel picture: copies the physical wheel's local rotation every frame.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class WheelRotate : public Behaviour {
 public:
  Ref<GameObject> follow;

  static void Describe(Fields<WheelRotate>& f) { f.Add("follow", &WheelRotate::follow); }

  void Update() override;
};

}  // namespace dino
