/*
 * Drives the tutorial's spring launcher from two trigger zones. The catch zone remembers the body
 * of a car, and the spring zone starts a kick when the boat loop enters it. The kick waits until
 * that car is level, then pushes the launcher for kKickTime. Without a remembered car the spring
 * zone's entry has no visible effect.
 */
#include "arenas/BoatArenaTeach.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "match/CarClass.h"
#include "objects/Collider2DEvent.h"
#include "objects/PhysicsStepWatch.h"
#include "platform/physics/Collider2D.h"

namespace dino {

Routine BoatArenaTeach::OpenArena(int index) { return OpenTutorial(index, "bgm_level_1&2", "level_1_background"); }

void BoatArenaTeach::BindWorldTriggers() {
  // The handlers live on the zone objects and may outlast this arena, so they hold a Ref and test
  // it before each call.
  Ref<BoatArenaTeach> self(this);
  if (GameObject* zone = springTrigger.Get()) {
    Collider2DEvent* relay = Collider2DEvent::GetOrAdd(zone);
    relay->Event_TriggerEnter2D = [self](GameObject* s, Collider2D* c) {
      if (self) self->OnSpringZoneEnter(s, c);
    };
    relay->Event_TriggerExit2D = [self](GameObject* s, Collider2D* c) {
      if (self) self->OnSpringZoneExit(s, c);
    };
  } else {
    Log::Warning("BoatArenaTeach on '" + gameObject().name + "': no spring zone; the launcher stays still");
  }
  if (GameObject* zone = catchCarTrigger.Get())
    Collider2DEvent::GetOrAdd(zone)->Event_TriggerEnter2D = [self](GameObject* s, Collider2D* c) {
      if (self) self->OnCatchCarEnter(s, c);
    };
  else
    Log::Warning("BoatArenaTeach on '" + gameObject().name + "': no catch zone; the launcher never kicks");
}

void BoatArenaTeach::OnCatchCarEnter(GameObject*, Collider2D* other) {
  // The first car caught stays the watched one for as long as its body exists.
  if (caughtCarBody || !other || !other->gameObject().CompareTag("Car")) return;
  CarClass* car = other->gameObject().GetComponentInParent<CarClass>();
  if (car) caughtCarBody = car->mRigid;
}

void BoatArenaTeach::OnSpringZoneEnter(GameObject*, Collider2D* other) {
  if (!other || other->gameObject().name != "boatLoop") return;
  SpringJoint2D* joint = spring.Get();
  Ref<Rigidbody2D> body = joint ? joint->gameObject().GetComponent<Rigidbody2D>() : nullptr;
  // A new entry drops a kick still waiting or pushing and begins afresh.
  StopRoutine(kSpringKick);
  StartRoutine(SpringKick(body), kSpringKick);
}

void BoatArenaTeach::OnSpringZoneExit(GameObject*, Collider2D* other) {
  if (!other || other->gameObject().name != "boatLoop") return;
  if (SpringJoint2D* joint = spring.Get()) joint->SetFrequency(kFrequencyAfter);
}

// The car's own tilt: its body sits on the car's root object, whose parent never turns.
bool BoatArenaTeach::CaughtCarLevel() const {
  const Rigidbody2D* body = caughtCarBody.Get();
  if (!body) return false;
  const float angle = LocalAngle(body->transform());
  // Level lies on both sides of the wrap at 360: if kLevelWithin were 10, angles 4 and 355 would
  // pass and 90 would not.
  return !(angle > kLevelWithin && angle < 360 - kLevelWithin);
}

Routine BoatArenaTeach::SpringKick(Ref<Rigidbody2D> body) {
  if (!caughtCarBody) co_return;  // no car watched yet: no kick
  while (!CaughtCarLevel()) {
    co_await NextFrame();
    // The car can vanish during the wait; CaughtCarLevel would then stay false and the loop would
    // never end.
    if (!caughtCarBody) co_return;
  }
  // Taken after the wait, so time spent waiting for a level car does not shorten the push.
  const double start = world().time().time;
  if (MgrAudio* audio = App::GetAudio()) audio->PlayRandom({"spring_1", "spring_2", "spring_3", "spring_4"}, false);
  if (!body) {
    Log::Warning("BoatArenaTeach on '" + gameObject().name + "': the launcher has no body to push");
    co_return;
  }
  // The force is given once per physics step, so the total push grows with kKickTime.
  while (body && world().time().time - start < kKickTime) {
    body->AddForce({0, kKickForce});
    co_await PhysicsStep();
  }
}

}  // namespace dino
