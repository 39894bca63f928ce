#include "core/AutoAnimatorEnable.h"

#include "platform/render/Renderer.h"

namespace dino {

void AutoAnimatorEnable::Start() {
  animator = Ref<FrameAnimator>(gameObject().GetComponent<FrameAnimator>());
  if (!animator) {
    Log::Warning("AutoAnimatorEnable on '" + gameObject().name + "': no frame animator");
    return;
  }
  // Already on screen when it starts (added to a drawn object): no change will be raised.
  auto* renderer = gameObject().GetComponent<Renderer>();
  animator->SetEnabled(renderer && renderer->isVisible());
}

void AutoAnimatorEnable::Switch(bool on) {
  if (FrameAnimator* a = animator.Get()) a->SetEnabled(on);
}

}  // namespace dino
