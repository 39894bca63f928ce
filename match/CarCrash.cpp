// Crashes, landing and wall sounds, falling out, the return to the start and the wheel pictures.
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "match/CarClass.h"
#include "match/CarCrashTrigger.h"
#include "match/DinosaurControl.h"
#include "match/FightSceneManager.h"
#include "match/UserControlManager.h"
#include "match/WheelRotate.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/FrameAnimator.h"

namespace dino {

namespace {

// Turns physics contacts into sounds, a flash and driver emotions, and handles a car that leaves
// the stage or slides back to its start. Collision reports split by `carUserType`: the player's
// car judges the hit itself, other cars pass theirs to `NonPlayerContact`. The crash trigger
// forwards its hits to the parent car. Crash and landing strength come from `ImpactVelocity`,
// stored before the physics step. `OnOut` marks `isOutHandled` before it calls out, and `Restart`
// resets the pose at once, then leaves the rise and fade-in to a routine.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// Built on the first call and kept for the program's life, so the returned reference stays valid;
// the names run from "car_crash_soft_1" to "car_crash_soft_6".
const std::vector<std::string>& SoftCrash() {
  static const auto names = Numbered("car_crash_soft_", 6);
  return names;
}
const std::vector<std::string>& HardCrash() {
  static const auto names = Numbered("car_crash_", 4);
  return names;
}
const std::vector<std::string>& DuckVoice() {
  static const auto names = Numbered("duck_crash_", 6);
  return names;
}
const std::vector<std::string>& WallHit() {
  static const auto names = Numbered("collide_wall_", 4);
  return names;
}
const std::vector<std::string>& Effort() {
  static const auto names = Numbered("en_hard", 4);
  return names;
}

// The animal voice of a dragon, pig or lion kind; nullptr for other kinds.
const std::vector<std::string>* AnimalVoice(CarType type) {
  // Static, because the function hands out pointers to these lists.
  static const auto dragon = Numbered("crach_dragon", 4);
  static const auto pig = Numbered("crach_pig", 4);
  static const auto lion = Numbered("crach_lion", 3);
  switch (type) {
    case CarType::dragonred:
    case CarType::dragonblue: return &dragon;
    case CarType::pigred:
    case CarType::pigblue: return &pig;
    case CarType::lionred:
    case CarType::lionblue: return &lion;
    default: return nullptr;
  }
}

bool IsDuck(CarType type) { return type == CarType::duckcarwhite || type == CarType::duckcaryellow; }

const char* LandingSound(CarType type) {
  switch (type) {
    case CarType::tyrablue:
    case CarType::tyrayellow:
    case CarType::tricblue:
    case CarType::tricred:
    case CarType::cokecarblue:
    case CarType::cokecarred:
    case CarType::duckcarwhite:
    case CarType::duckcaryellow:
    case CarType::pigred:
    case CarType::pigblue:
    case CarType::lionred:
    case CarType::lionblue: return "car_fall_bicycle";
    default: return "car_fall_metal";
  }
}

void PlaySet(const std::vector<std::string>& names) {
  if (MgrAudio* audio = App::GetAudio()) audio->PlayRandom(names, false);
}

bool IsCarPart(const GameObject* object) {
  return object && (object->CompareTag("Car") || object->CompareTag("CarAcce"));
}

// The car a collision's other side belongs to.
CarClass* CarOf(const Collision2D& collision) {
  // Searching the parents lets a hit on a wheel or accessory find the car that owns it; the
  // rigidbody's own object is the second try.
  if (collision.gameObject)
    if (CarClass* car = collision.gameObject->GetComponentInParent<CarClass>()) return car;
  if (collision.rigidbody) return collision.rigidbody->gameObject().GetComponent<CarClass>();
  return nullptr;
}

}  // namespace

// ---- contact reports ----

void CarClass::OnCollisionEnter2D(const Collision2D& collision) {
  if (carUserType == CarUserType::Player)
    PlayerCrash(collision);
  else
    NonPlayerContact(collision, true, false);
}

void CarClass::OnCollisionStay2D(const Collision2D& collision) {
  if (carUserType == CarUserType::Player) {
    if (IsCarPart(collision.gameObject)) {
      // Refreshed on every stay report, so `PlayerCrash` ignores new hits until the cars have been
      // apart for more than a second.
      lastCarContactTime = Now();
      if (FingerDown()) CountPushEffort();
    }
  } else {
    NonPlayerContact(collision, false, false);
  }
}

void CarClass::OnCollisionExit2D(const Collision2D& collision) {
  if (carUserType != CarUserType::Player) NonPlayerContact(collision, false, true);
}

bool CarClass::FingerDown() {
  UserControlManager* control = UserControlManager::Instance();
  return control && control->isFingerDown;
}

void CarClass::PlayerCrash(const Collision2D& collision) {
  GameObject* flash = crashEffectInstance.Get();
  GameObject* other = collision.gameObject;
  // An active flash means the last crash is still playing. Accessories refresh the contact time
  // above, but only an object tagged "Car" sets off a crash.
  if (!flash || flash->activeSelf() || Now() - lastCarContactTime <= 1 || isOver || !other ||
      !other->CompareTag("Car"))
    return;
  // Speeds as the bodies came into the hit: the report arrives after the step resolved it.
  CarClass* otherCar = CarOf(collision);
  float s1 = otherCar ? glm::length(otherCar->ImpactVelocity())
                      : (collision.rigidbody ? glm::length(collision.rigidbody->velocity()) : 0.f);
  float s2 = glm::length(ImpactVelocity());
  // One fast car is enough: speeds 3 and 0 count as a crash, 2 and 1.5 do not.
  if (s1 <= 2 && s2 <= 2) return;
  // With no contact point the flash plays where it was last placed.
  if (!collision.contacts.empty()) {
    glm::vec2 p = collision.contacts[0].point;
    flash->transform().SetPosition({p.x, p.y, 0});
  }
  flash->SetActive(true);
  if (FrameAnimator* animator = flash->GetComponentInChildren<FrameAnimator>()) animator->Play("Crash");
  if (s1 > 8 || s2 > 8)
    PlayHardCrashSound();
  else
    PlaySet(SoftCrash());
  // A frozen car still gets the flash and the sound; only its driver's reaction is left out.
  if (!isFrozen) {
    if (DinosaurControl* dino = dinosaurControl.Get())
      dino->PlayEmotion(DinosaurEmotion::Crash);
    else
      Log::Error("Car '" + gameObject().name + "': crash without a driver");
  }
  // The other car's own report goes to `NonPlayerContact`, which plays no emotion, so its driver
  // has to react from here.
  if (other->name == "Enemy" || other->name == "PropCar") {
    if (otherCar && !otherCar->isFrozen) {
      if (DinosaurControl* dino = otherCar->dinosaurControl.Get())
        dino->PlayEmotion(DinosaurEmotion::Crash);
      else
        Log::Error("Car '" + other->name + "': crash without a driver");
    }
  }
}

// Dragon, pig and lion kinds are heard on top of the crash sound; ducks have no entry in
// `AnimalVoice` and get the crash sound alone.
void CarClass::PlayHardCrashSound() {
  if (const auto* voice = AnimalVoice(carType)) PlaySet(*voice);
  PlaySet(HardCrash());
}

void CarClass::CountPushEffort() {
  pushEffortCount += 1;
  // Counts stay reports, not seconds: the 61st plays a sound and starts over. Lifting the finger
  // does not reset the count here, so separate pushes add up.
  if (pushEffortCount > 60) {
    PlaySet(Effort());
    pushEffortCount = 0;
  }
}

// ---- the crash trigger ----

void CarClass::OnCrashTrigger(Collider2D* other) {
  if (!other) return;
  // As the car came in: the report arrives after the step that may have stopped it.
  const glm::vec2 v = ImpactVelocity();
  GameObject& hit = other->gameObject();
  if (hit.CompareTag("Crash") || hit.CompareTag("Floor")) {
    // Only vertical speed matters for a landing: (9, -3) is silent, (0, -5) sounds.
    if (std::abs(v.y) >= 5)
      if (MgrAudio* audio = App::GetAudio()) audio->PlaySound(LandingSound(carType), false, 1, 1, {}, false);
  } else if (hit.CompareTag("Wall")) {
    // Walls use the full speed, so (6, -6), about 8.5 long, is loud enough.
    if (glm::length(v) >= 8) PlaySet(IsDuck(carType) ? DuckVoice() : WallHit());
  }
}

void CarCrashTrigger::Start() {
  // Looks at the direct parent only; if that holds no `CarClass`, the trigger stays silent.
  if (Transform* parent = transform().parent()) carClass.Reset(parent->gameObject().GetComponent<CarClass>());
}

void CarCrashTrigger::OnTriggerEnter2D(Collider2D* other) {
  if (CarClass* car = carClass.Get()) car->OnCrashTrigger(other);
}

// ---- falling out ----

void CarClass::PlayCarVoice() {
  // Ducks need their own test because `AnimalVoice` returns nullptr for them.
  if (IsDuck(carType))
    PlaySet(DuckVoice());
  else if (const auto* voice = AnimalVoice(carType))
    PlaySet(*voice);
  else
    PlaySet(WallHit());
}

void CarClass::OnOut(bool viaEndGate) {
  // The callbacks may destroy this car, so `self` is checked after `onOut` before members are used
  // again; the name and `onCarOut` are copied for the same reason.
  Ref<CarClass> self(this);
  const std::string name = gameObject().name;
  if (!isOver && !isOutHandled) {
    // Marked first: the stop action and the callbacks may come back here.
    isOutHandled = true;
    if (!viaEndGate) {
      if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("end_alarm", false, 1, 1, {}, false);
      PlayCarVoice();
    }
    auto carOut = onCarOut;
    if (onOut) onOut();
    if (!self) return;
    // Leaving through the end gate reports at once, without the alarm, the voice or the driver
    // popping out.
    if (viaEndGate) {
      if (carOut) carOut(name);
      return;
    }
    FightSceneManager::SetStageOver(true);
    if (DinosaurControl* dino = dinosaurControl.Get()) {
      // Back to normal speed, so the pop-out does not inherit a slowed or paused animation.
      if (SkeletonAnimation* spine = dino->dinosaurSpine.Get()) spine->timeScale = 1;
      dino->PopOut(name, carOut, true);
    } else {
      Log::Error("Car '" + name + "': out without a driver; reported at once");
      if (carOut) carOut(name);
    }
    return;
  }
  // A car that is already over still throws its driver out, but passes no callback, so no second
  // result is reported.
  if (isOver && !viaEndGate && !isOutHandled) {
    if (DinosaurControl* dino = dinosaurControl.Get()) {
      if (SkeletonAnimation* spine = dino->dinosaurSpine.Get()) spine->timeScale = 1;
      dino->PopOut(name, nullptr, false);
    }
  }
  isOutHandled = true;
}

// ---- back to the start ----

bool CarClass::IsRestarting() const { return IsRoutineRunning("Restart"); }

void CarClass::Restart() {
  if (IsRestarting()) return;
  StopRoutine("Emerge");
  // The root must be placed first: `CarryChildBodies` moves the wheels to where the root now puts
  // them, and `HoldBodies` then stops them all.
  transform().SetPosition(startPosition);
  transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  CarryChildBodies();
  HoldBodies();
  // A car that is over is put back, but gets no slide and no release.
  if (isOver || carState == CarState::over) return;
  // While this is false the drive loop ends itself, `Jump` gives no impulse and the enemy makes no
  // decisions.
  isAlive = false;
  if (Rigidbody2D* body = mRigid.Get()) {
    body->SetFreezeRotation(true);
    body->SetGravityScale(0);
  }
  StartRoutine(RestartSequence(), "Restart", RoutineStart::Keep);
}

Routine CarClass::RestartSequence() {
  float t0 = Now();
  while (Now() - t0 <= 1) {
    glm::vec3 p = transform().position();
    // Rises at 3 units per second for about one second, so the car is let go roughly 3 units above
    // its start. The step size matches the `PhysicsStep` wait below.
    transform().SetPosition({p.x, p.y + 3.f * world().time().fixedDeltaTime, 0});
    CarryChildBodies();
    HoldBodies();
    // Elapsed seconds serve directly as alpha: half a second in, the car is half visible.
    SetAlpha(Now() - t0);
    co_await PhysicsStep();
  }
  LetGoAfterRestart();
}

void CarClass::LetGoAfterRestart() {
  Release();
  // The slide ended any drive; a state left at RunLeft or RunRight would refuse the next one.
  if (isTeach) SetState(CarState::Idle);
}

// ---- wheel pictures ----

void WheelRotate::Update() {
  // Copies the local rotation, so picture and wheel match only while their parents are turned
  // alike.
  if (GameObject* wheel = follow.Get()) transform().SetLocalRotation(wheel->transform().localRotation());
}

}  // namespace dino
