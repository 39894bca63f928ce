#pragma once
// Removes a burst effect once its animation has played through.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/FrameAnimator.h"

namespace dino {

class BombEffectClose : public Behaviour {
 public:
  Ref<FrameAnimator> effectAnimator;  // the object's own, taken at Start

  static void Describe(Fields<BombEffectClose>&) {}

  void Start() override;
  void Update() override;
};

}  // namespace dino
