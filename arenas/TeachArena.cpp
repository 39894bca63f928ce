/*
 * Runs the part of a tutorial that the worlds share. Start records where the prop car stands and
 * binds its driver; opening starts the music, puts the car back and binds the trigger handlers.
 * From then on collisions drive it: an edge hit shows the air puff, and the pocket makes the
 * driver pop out. Worlds vary this through KeepsPropCarStart, DriverSortingOrder and
 * BindWorldTriggers.
 */
#include "arenas/TeachArena.h"

#include "arenas/WorldMusic.h"
#include "match/CarClass.h"
#include "match/DinosaurControl.h"
#include "objects/AirEffect.h"
#include "objects/Collider2DEvent.h"
#include "objects/ContactObject.h"

namespace dino {

std::string TeachArena::Where() const { return TypeName() + " on '" + gameObject().name + "'"; }

void TeachArena::Start() {
  if (GameObject* car = propCar.Get()) {
    // Where this is skipped the field stays zero, and ResetArena returns before it could use it.
    if (KeepsPropCarStart()) propCarStartPos = car->transform().position();
  } else {
    Log::Error(Where() + ": no prop car");
  }
  BindPropCar();
}

void TeachArena::BindPropCar() {
  GameObject* car = propCar.Get();
  propCarClass = car ? car->GetComponent<CarClass>() : nullptr;
  if (!propCarClass) {
    // Logged only when the object exists; Start has already reported a missing prop car.
    if (car) Log::Error(Where() + ": the prop car '" + car->name + "' has no CarClass");
    return;
  }
  Ref<TeachArena> self(this);
  propCarClass->BindPropCar([self] {
    if (self) self->ShowPropCarDriver();
  });
}

void TeachArena::ShowPropCarDriver() {
  CarClass* car = propCarClass.Get();
  DinosaurControl* driver = car ? car->dinosaurControl.Get() : nullptr;
  if (!driver) return;
  driver->SetSortingOrder(DriverSortingOrder());
  driver->SetSpineVisible(true);
}

Routine TeachArena::OpenTutorial(int index, const char* music, const char* ambience) {
  co_await EndOfFrame();
  openIndex = index;
  StartWorldMusic(music, ambience);
  ResetArena();
  BeginTeachStep();
}

void TeachArena::ResetArena() {
  if (!KeepsPropCarStart()) return;
  GameObject* car = propCar.Get();
  if (!car) return;
  // Read and written as a world position: the car may sit under a moved parent.
  car->transform().SetPosition(propCarStartPos);
  car->transform().SetLocalEulerAngles({0, 0, 0});
  if (CarClass* cc = propCarClass.Get()) {
    // Runs after the new position and angle are set, so the child bodies are carried to the car's
    // new place and not its old one.
    cc->CarryChildBodies();
    cc->HoldBodies();
  }
}

void TeachArena::BeginTeachStep() {
  Ref<TeachArena> self(this);
  if (GameObject* target = targetTrigger.Get())
    Collider2DEvent::GetOrAdd(target)->Event_TriggerEnter2D = [self](GameObject* s, Collider2D* c) {
      if (self) self->OnEndTrigger(s, c);
    };
  else
    Log::Error(Where() + ": no exit trigger; the tutorial cannot end");
  if (GameObject* pocket = pocketEnterTrigger.Get())
    Collider2DEvent::GetOrAdd(pocket)->Event_TriggerEnter2D = [self](GameObject* s, Collider2D* c) {
      if (self) self->OnPocketEnter(s, c);
    };
  else
    Log::Warning(Where() + ": no pocket trigger");
  // Unlike the exit and the pocket, a missing edge is passed over without a log line.
  if (GameObject* edge = edgeCollider.Get())
    Collider2DEvent::GetOrAdd(edge)->Event_ColliderEnter2D = [self](GameObject* s, const Collision2D& c) {
      if (self) self->OnPropCarCollision(s, c);
    };
  BindWorldTriggers();
}

void TeachArena::OnPropCarCollision(GameObject*, const Collision2D& collision) {
  GameObject* puff = airEffect.Get();
  if (!puff || puff->activeSelf()) return;  // a puff still showing is left alone
  GameObject* other = ContactObject(collision.collider);
  if (!other || !other->CompareTag("Car")) return;
  glm::vec3 at;
  if (!collision.contacts.empty()) {
    // The first contact places the puff, with z set to 0: a contact at (3, -1) gives (3, -1, 0).
    // Without contacts the prop car's position stands in.
    at = {collision.contacts[0].point.x, collision.contacts[0].point.y, 0};
  } else if (GameObject* car = propCar.Get()) {
    const glm::vec3 p = car->transform().position();
    at = {p.x, p.y, 0};
  } else {
    return;
  }
  puff->transform().SetPosition(at);
  puff->SetActive(true);
  if (AirEffect* effect = puff->GetComponent<AirEffect>())
    effect->Play();
  else
    Log::Warning(Where() + ": the air puff has no AirEffect");
}

void TeachArena::OnPocketEnter(GameObject*, Collider2D* other) {
  if (!other || other->gameObject().name != "PropCar" || pocketDone) return;
  // Set before the routine starts, so another entry while the driver is still loading cannot start
  // a second pop-out. This class does not clear it again.
  pocketDone = true;
  StartRoutine(PopOutWhenSeated(), "PopOutWhenSeated");
}

// The driver may still be loading when the car falls in; it pops out once it is there.
Routine TeachArena::PopOutWhenSeated() {
  Ref<CarClass> car = propCarClass;
  // The wait also ends if the car goes away, hence the second test below. Past that test the
  // driver is known to be there.
  if (car && !car->dinosaurControl) co_await Until([car] { return !car || car->dinosaurControl; });
  if (!car) co_return;
  car->dinosaurControl->PopOut("", {}, true);
}

}  // namespace dino
