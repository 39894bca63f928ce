/*
 * Checks the animator on each Update and deactivates the whole object once the "Crash" state's
 * normalized time reaches 1.
 */
#include "objects/HideCrashSelf.h"

namespace dino {

void HideCrashSelf::Start() {
  animator = Ref<FrameAnimator>(gameObject().GetComponent<FrameAnimator>());
  if (!animator) Log::Warning("HideCrashSelf on '" + gameObject().name + "': no frame animator; it never hides");
}

void HideCrashSelf::Update() {
  FrameAnimator* a = animator.Get();
  if (a && a->IsInState("Crash") && a->NormalizedTime() >= 1) gameObject().SetActive(false);
}

}  // namespace dino
