/*
 * FlipLoop turns the torque's sign at intervals, and Update applies it at most once per frame,
 * only after a physics step.
 */
#include "objects/ShakeHand.h"

namespace dino {

void ShakeHand::Start() {
  body = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
  steps_.Reset(world());
}

void ShakeHand::Update() {
  if (!steps_.SteppedSinceLast(world()) || !shaking) return;
  if (Rigidbody2D* b = body.Get()) b->AddTorque(static_cast<float>(torqueSign) * torqueNum);
}

void ShakeHand::SetShaking(bool on) {
  shaking = on;
  if (on)
    StartRoutine(FlipLoop(), "FlipLoop", RoutineStart::ReplaceByName);
  else
    StopRoutine("FlipLoop");
}

Routine ShakeHand::FlipLoop() {
  while (true) {
    if (shaking) {
      // Flips before the first wait, so from the initial 1 the first push goes in the -1
      // direction.
      torqueSign = -torqueSign;
      co_await Seconds(kFlipEvery);
    } else {
      co_await NextFrame();
    }
  }
}

}  // namespace dino
