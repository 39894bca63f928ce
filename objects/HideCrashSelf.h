#pragma once
// Hides the crash flash once its "Crash" animation has played through, so the next crash
// can show it again.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/FrameAnimator.h"

namespace dino {

class HideCrashSelf : public Behaviour {
 public:
  Ref<FrameAnimator> animator;  // the object's own, taken at Start

  static void Describe(Fields<HideCrashSelf>&) {}

  void Start() override;
  void Update() override;
};

}  // namespace dino
