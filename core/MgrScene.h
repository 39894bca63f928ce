#pragma once
#include "platform/object/World.h"

namespace dino {

// The per-scene manager; registers itself with App when created.
class MgrScene : public Behaviour {
 public:
  void Awake() override;
};

}  // namespace dino
