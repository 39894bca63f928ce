#pragma once
// Runs its object's frame animation only while the object is on a camera.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/FrameAnimator.h"

namespace dino {

class AutoAnimatorEnable : public Behaviour {
 public:
  Ref<FrameAnimator> animator;  // the object's own, taken at Start

  static void Describe(Fields<AutoAnimatorEnable>&) {}

  void Start() override;
  void OnBecameVisible() override { Switch(true); }
  void OnBecameInvisible() override { Switch(false); }

 private:
  void Switch(bool on);
};

}  // namespace dino
