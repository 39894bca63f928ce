/*
 * Adds num as torque at most once per Update, and only when steps_ reports a physics step since
 * the last check.
 */
#include "objects/Forceps.h"

namespace dino {

void Forceps::Start() {
  body = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
  steps_.Reset(world());
}

void Forceps::Update() {
  if (!steps_.SteppedSinceLast(world())) return;
  const float angle = LocalAngle(transform());
  if (angle <= 1 || angle >= 359) return;  // at rest
  if (Rigidbody2D* b = body.Get()) b->AddTorque(static_cast<float>(num));
}

}  // namespace dino
