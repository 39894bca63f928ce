/*
 * Turns a touch or a direct CollectCoin call into one flight to the car, ending in the pickup's
 * destruction. The trigger handler filters contacts by tag and driver and hands the car to
 * CollectCoin, which latches collected and starts the flight sequence. That sequence aims anew at
 * the car's current position as physics steps pass, so a moving car is still met. Both ways out of
 * the flight destroy what Holder names.
 */
#include "match/CoinActive.h"

#include <glm/geometric.hpp>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "match/CarClass.h"
#include "objects/ContactObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Mesh2DRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

void CoinActive::Describe(Fields<CoinActive>& f) {
  f.Add("isGold", &CoinActive::isGold)
      .Add("isRedpacket", &CoinActive::isRedpacket)
      .Add("isProp", &CoinActive::isProp)
      .Add("flyTime", &CoinActive::flyTime);
}

void CoinActive::Start() {
  if (!animator) animator = gameObject().GetComponent<FrameAnimator>();
}

void CoinActive::OnTriggerEnter2D(Collider2D* other) {
  if (!other || collected) return;
  GameObject* car = ContactObject(other);
  if (!car->CompareTag("Car")) return;
  // The tutorial's driverless car leaves stand-alone pickups alone.
  if (const CarClass* c = car->GetComponent<CarClass>(); c && c->carUserType == CarUserType::Prop) return;
  CollectCoin(car);
}

// The sound comes before the guard, so a repeated call is heard again but cannot start a second
// flight. Setting collected also makes OnTriggerEnter2D ignore later contacts.
void CoinActive::CollectCoin(GameObject* car) {
  if (MgrAudio* audio = App::GetAudio()) {
    if (isRedpacket)
      audio->PlayRandom({"banknote1", "banknote2", "banknote3"}, false);
    else
      audio->PlayOneShot("coin", 1, 1, false);
  }
  if (collected || !car) return;
  targetCar = car;
  if (!animator) animator = gameObject().GetComponent<FrameAnimator>();
  if (FrameAnimator* a = animator.Get()) a->SetBool("isGet", true);
  collected = true;
  StartRoutine(FlyToCar(), "FlyToCar", RoutineStart::ReplaceByName);
}

GameObject* CoinActive::Holder() {
  // A prop whose transform has no parent falls back to the pickup itself.
  if (isProp)
    if (Transform* parent = transform().parent()) return &parent->gameObject();
  return &gameObject();
}

void CoinActive::SetLandingOrder() {
  if (isGold) {
    if (auto* mesh = gameObject().GetComponent<Mesh2DRenderer>()) mesh->sortingOrder = kLandingOrder;
  } else if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) {
    sprite->sortingOrder = kLandingOrder;
  }
}

Routine CoinActive::FlyToCar() {
  Time& clock = world().time();
  // The flight steps with physics; inside a step the step's own time is the clock.
  auto now = [&clock] { return clock.inFixedStep ? clock.fixedTime : clock.time; };
  const double start = now();
  const double T = flyTime;
  bool landingOrderSet = false;
  double lastStep = -1;
  while (now() < start + T && targetCar) {
    const double t = now();
    // Started from a contact, the first resume falls in the same physics step: one move a step.
    if (t == lastStep) {
      co_await PhysicsStep();
      continue;
    }
    lastStep = t;
    const glm::vec3 car = targetCar->transform().position();
    const glm::vec3 pos = transform().position();
    const float remaining = static_cast<float>(start + T - t);
    // Distance left over time left: 4 units with 0.8 s to go gives 5 units per second. The loop
    // condition keeps the remaining time above zero.
    velocity.x = (car.x - pos.x) / remaining;
    if (t < start + T / 2) {
      // The rise fades linearly to zero at half time: with a flight of 0.8 s the speed is 30 at
      // the start, 15 after 0.2 s and 0 at 0.4 s.
      velocity.y = kRiseSpeed - kRiseSpeed * static_cast<float>((t - start) / (T / 2));
    } else {
      velocity.y = (car.y - pos.y) / remaining;
      if (!landingOrderSet) {
        SetLandingOrder();
        landingOrderSet = true;
      }
    }
    // Within one unit the pickup holds its place; the snap after the loop puts it exactly on the
    // car.
    if (glm::length(glm::vec2(car.x - pos.x, car.y - pos.y)) > 1)
      transform().SetPosition(pos + glm::vec3(velocity * clock.fixedDeltaTime, 0));
    co_await PhysicsStep();
  }
  GameObject* car = targetCar.Get();
  if (!car) {
    // The car went (the round was cleared): the pickup goes without a cheer.
    world().Destroy(Holder());
    co_return;
  }
  const glm::vec3 at = car->transform().position();
  transform().SetPosition({at.x, at.y, transform().position().z});
  if (CarClass* c = car->GetComponent<CarClass>(); c && c->carUserType != CarUserType::Prop) c->PlayHappy();
  world().Destroy(Holder());
}

}  // namespace dino
