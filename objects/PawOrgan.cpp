/*
 * Splits the swing in two: SwingLoop decides at physics steps when a swing starts and ends, and
 * Update applies the torque while `swinging` is set. Nothing moves until SetRunning(true) starts
 * the loop.
 */
#include "objects/PawOrgan.h"

#include <glm/gtc/quaternion.hpp>

#include "core/App.h"
#include "core/MgrAudio.h"

namespace dino {

void PawOrgan::Start() {
  body = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
  transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  steps_.Reset(world());
}

void PawOrgan::Update() {
  // The watch is asked first so that its count keeps up even while the paw rests.
  if (!steps_.SteppedSinceLast(world()) || !swinging) return;
  if (Rigidbody2D* b = body.Get()) b->AddTorque(force);
}

void PawOrgan::SetRunning(bool running) {
  if (running) {
    StartRoutine(SwingLoop(), "SwingLoop", RoutineStart::ReplaceByName);
  } else {
    StopRoutine("SwingLoop");
    swinging = false;
  }
}

void PawOrgan::EndTest() {
  const float angle = LocalAngle(transform());
  // Angles wrap at 360, so 305 or 5 ends the swing while 200 lets it go on.
  if (swinging && (angle <= 10 || angle >= 300)) swinging = false;  // past the top: it falls back
}

Routine PawOrgan::SwingLoop() {
  while (true) {
    EndTest();
    const float angle = LocalAngle(transform());
    if (!swinging && angle >= 80 && angle < 300) {  // hanging at rest
      co_await Seconds(kRestWait);
      if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot("bounce_wood", 1, 1, false);
      swinging = true;
      // The paw may have moved during the wait.
      EndTest();
    }
    co_await PhysicsStep();
  }
}

}  // namespace dino
