#include "objects/BombEffectClose.h"

namespace dino {

void BombEffectClose::Start() {
  effectAnimator = gameObject().GetComponent<FrameAnimator>();
  if (!effectAnimator) {
    // Nothing would ever end it: an effect without its animation goes at once.
    Log::Warning("BombEffectClose on '" + gameObject().name + "': no frame animator; the effect is removed");
    world().Destroy(&gameObject());
  }
}

// At 1 or more: an animation that stops on its last frame reports exactly 1.
void BombEffectClose::Update() {
  const FrameAnimator* a = effectAnimator.Get();
  if (a && !a->CurrentStateName().empty() && a->NormalizedTime() >= 1) world().Destroy(&gameObject());
}

}  // namespace dino
