/*
 * A car contact only enables the animator and plays the sound; Update then waits for the burst to
 * finish before destroying the bubble. Contact with the edge destroys it at once, without a burst.
 */
#include "objects/BubbleTrigger.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/physics/Collider2D.h"

namespace dino {

void BubbleTrigger::Start() {
  if (!animator) animator = gameObject().GetComponent<FrameAnimator>();
  if (!animator) Log::Warning("BubbleTrigger on '" + gameObject().name + "': no frame animator; it never bursts");
}

void BubbleTrigger::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  GameObject& o = other->gameObject();
  if (o.CompareTag("Car") || o.CompareTag("CarAcce")) {
    if (FrameAnimator* a = animator.Get()) a->SetEnabled(true);
    // A car touching a bubble that already bursts pops it again, to the ear.
    if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot("bubbles_crush", 1, 1, false);
  } else if (o.name == "EdgeCollider") {
    world().Destroy(&gameObject());
  }
}

void BubbleTrigger::Update() {
  FrameAnimator* a = animator.Get();
  // The state is checked by name as well as by time, so another animation that has run to its end
  // does not remove the bubble.
  if (a && a->enabled() && a->IsInState("BubbleBreak") && a->NormalizedTime() >= 1) world().Destroy(&gameObject());
}

}  // namespace dino
