// Car set-up, the side gates, the driving states, the engine-sound machine and the small
// visual operations. Driving is in CarDrive.cpp, crashes and falling out in CarCrash.cpp.
#include "match/CarClass.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/App.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "core/MgrPrefab.h"
#include "match/DinosaurControl.h"
#include "match/UserControlManager.h"
#include "objects/ShrinkEffect.h"
#include "platform/physics/HingeJoint2D.h"

namespace dino {

namespace {

// StopClipWait polls this same list to learn when braking has gone quiet.
const std::vector<std::string> kBrakeClips = {"cartoon_brake_1", "cartoon_brake_2", "cartoon_brake_3",
                                              "cartoon_brake_4"};
const std::vector<std::string> kJumpClips = {"classic_jump_1", "classic_jump_2", "classic_jump_3", "classic_jump_4"};

// False for an empty name or without an audio manager, so the routines that wait for a clip to end
// finish at once instead of waiting for ever.
bool Playing(const std::string& name) {
  MgrAudio* audio = App::GetAudio();
  return audio && !name.empty() && audio->IsPlaying(name);
}

void Show(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

// Accepts null, so callers can pass the result of LionHead() straight in.
void SetHingeLimits(GameObject* head, float min, float max) {
  if (!head) return;
  HingeJoint2D* hinge = head->GetComponent<HingeJoint2D>();
  if (!hinge) {
    Log::Warning("Car: the lion head '" + head->name + "' has no hinge");
    return;
  }
  hinge->SetLimits({min, max});
  hinge->SetUseLimits(true);
}

// 0..360 from any angle in degrees.
float Wrap360(float degrees) {
  // fmod keeps the sign: 400 becomes 40, while -30 stays -30 and is lifted to 330.
  float a = std::fmod(degrees, 360.f);
  return a < 0 ? a + 360.f : a;
}

}  // namespace

float CarClass::Now() const { return static_cast<float>(world().time().time); }

// Relies on the order of CarType: an enumerator inserted between these two counts as a fire car as
// well.
bool CarClass::IsFireCar() const {
  int k = static_cast<int>(carType);
  return k >= static_cast<int>(CarType::duckcarwhite) && k <= static_cast<int>(CarType::rocketcarred);
}

bool CarClass::IsLionCar() const { return carType == CarType::lionred || carType == CarType::lionblue; }

void CarClass::Awake() {
  // A car that never gets InitCar (the tutorial's prop car) still has a sane base.
  baseAcceleration = Acceleration;
}

// ---- set-up ----

void CarClass::InitCar(CarUserType userType, AiType ai, std::function<void(const std::string&)> carOut, bool teach,
                       std::function<void()> stopAction, std::function<void(bool)> seated) {
  Ref<CarClass> self(this);
  isTeach = teach;
  carUserType = userType;
  onCarOut = std::move(carOut);
  onOut = std::move(stopAction);
  onDriverSeated = std::move(seated);
  baseAcceleration = Acceleration;
  // The callbacks above are stored first because in resource mode the driver is created inside
  // this call and onDriverSeated runs at once. That may run arena code, hence the test of self
  // that follows.
  LoadDriver(nullptr);
  if (!self) return;
  CreateEffectInstances();
  // Emptied first, so a second InitCar does not list the joints twice.
  wheelsJoint.clear();
  for (WheelJoint2D* joint : gameObject().GetComponentsInChildren<WheelJoint2D>(true)) wheelsJoint.emplace_back(joint);
  if (IsFireCar() && fireObj && !isTeach) fireObj->SetActive(false);
  if (userType == CarUserType::Enemy) aiType = ai;
  CarryChildBodies();  // the arena has just placed the car
  startPosition = transform().position();
  if (Rigidbody2D* body = mRigid.Get()) {
    body->SetMass(Mass);
    if (GameObject* center = massCenter.Get()) {
      glm::vec3 p = center->transform().localPosition();
      body->SetCenterOfMass({p.x, p.y});
    }
  }
  // The red lion starts with its head turned to 60 degrees and wide hinge limits; LionHeadSequence
  // starts the tween later and narrows the limits.
  if (carType == CarType::lionred) {
    if (GameObject* head = LionHead()) {
      head->transform().SetLocalEulerAngles({0, 0, 60});
      SetHingeLimits(head, -60, 0);
      StartRoutine(LionHeadSequence(), "LionHead", RoutineStart::ReplaceByName);
    }
  }
}

// Picks the driver by the car's user type, so carUserType has to be set before the call. Without
// game data the enemy falls back to driver 1.
void CarClass::LoadDriver(std::function<void()> loaded) {
  onDriverLoaded = std::move(loaded);
  std::string name;
  switch (carUserType) {
    case CarUserType::Player: name = "dinosaur1"; break;
    case CarUserType::Enemy: {
      MgrData* data = App::GetData();
      name = "dinosaur" + std::to_string(data ? data->nextDinoIndex : 1);
      break;
    }
    case CarUserType::Prop: name = "dinosaur" + std::to_string(world().random().Range(2, 5)); break;
    default: name = "dinosaur1"; break;
  }
  GameObject* seat = dinoPos.Get();
  MgrPrefab* prefab = App::GetPrefab();
  if (!seat || !prefab) {
    Log::Error("Car '" + gameObject().name + "': no driver seat or template manager; driver not loaded");
    return;
  }
  Ref<CarClass> self(this);
  bool created = false;
  prefab->CreatePrefab(
      seat, name,
      [self, &created](GameObject* driver) {
        created = true;
        if (CarClass* car = self.Get()) car->OnDriverCreated(driver);
      },
      LoadSource::Auto);
  // From the resource folders the copy is made inside the call; a template that failed to
  // load must not leave the arena waiting for this car.
  if (!created && self && MgrPrefab::UsesResources(LoadSource::Auto)) {
    Log::Error("Car '" + gameObject().name + "': driver \"" + name + "\" could not be made; the car runs without one");
    OnDriverCreated(nullptr);
  }
}

// Also accepts null: the car then has no new driver but still reports itself seated, so the
// arena's count of ready cars can be reached. Both callbacks run outside code, so self is tested
// after each of them.
void CarClass::OnDriverCreated(GameObject* driver) {
  Ref<CarClass> self(this);
  if (driver) {
    Transform& t = driver->transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale({1, 1, 1});
    // Comes after the reset of the local transform, which would otherwise overwrite the lion's
    // seat offsets.
    SeatLionDriver(driver);
    dinosaurControl.Reset(driver->GetComponent<DinosaurControl>());
    if (!dinosaurControl) Log::Error("Car '" + gameObject().name + "': driver '" + driver->name + "' has no DinosaurControl");
  }
  if (DinosaurControl* dino = dinosaurControl.Get()) {
    dino->Init(carUserType);
    if (carUserType == CarUserType::Player) dino->SetSortingOrder(28);
  }
  // A tutorial car starts its engine as soon as the driver is there; a match car does so in
  // Release.
  if (isTeach) SetInit();
  if (!self) return;
  if (onDriverLoaded) onDriverLoaded();
  if (!self) return;
  if (onDriverSeated) onDriverSeated(true);
  if (!self) return;
  if (DinosaurControl* dino = dinosaurControl.Get()) {
    // A match driver stays hidden until Release shows its spine, while a tutorial driver is
    // visible at once. A fire car's driver is hidden in both cases.
    if (IsFireCar())
      dino->HideDriver();
    else
      dino->SetSpineVisible(isTeach);
  }
  // Done last, because the driver's still sprite can join the list only once the driver exists.
  CollectFadeSprites();
}

void CarClass::SeatLionDriver(GameObject* driver) {
  if (!driver || !IsLionCar()) return;
  Transform& t = driver->transform();
  // The names are compared whole, with the suffix a copied template carries. Renaming a driver
  // template silently loses its offset, and a driver not listed here stays at the seat's origin.
  if (driver->name == "dinosaur1(Clone)") {
    t.SetLocalPosition({0.42f, -0.1f, 0});
  } else if (driver->name == "dinosaur2(Clone)") {
    t.SetLocalPosition({0.67f, -0.2f, 0});
  } else if (driver->name == "dinosaur4(Clone)") {
    t.SetLocalPosition({0.11f, -0.22f, 0});
    t.SetLocalEulerAngles({0, 0, -26.7f});
  }
}

void CarClass::CollectFadeSprites() {
  // Built anew each time, so sprites of an earlier driver do not linger or appear twice.
  fadeSprites.clear();
  for (const auto& s : allSpriteRender)
    if (s) fadeSprites.push_back(s);
  // A fire car keeps its driver hidden, so the driver's sprite takes no part in the fade.
  if (IsFireCar()) return;
  if (DinosaurControl* dino = dinosaurControl.Get())
    if (GameObject* still = dino->dinoSprite.Get())
      if (SpriteRenderer* sprite = still->GetComponent<SpriteRenderer>()) fadeSprites.emplace_back(sprite);
}

void CarClass::CreateEffectInstances() {
  // Only the player's car gets a crash effect, so carUserType must be set by now. Both effects are
  // made once and kept inactive; the instance tests stop a repeated InitCar from making second
  // copies.
  if (crashEffect && !crashEffectInstance && carUserType == CarUserType::Player) {
    if (GameObject* made = world().Instantiate(*crashEffect, &transform())) {
      made->SetActive(false);
      crashEffectInstance.Reset(made);
    }
  }
  if (shrinkEffect && !shrinkEffectInstance) {
    if (GameObject* made = world().Instantiate(*shrinkEffect, &transform())) {
      made->transform().SetLocalPosition({0, 0, 0});
      made->SetActive(false);
      shrinkEffectInstance.Reset(made);
    }
  }
}

// The prop car takes a shorter way than InitCar: it gets a driver and locked wheels but no arena
// callbacks.
void CarClass::BindPropCar(std::function<void()> loaded) {
  carUserType = CarUserType::Prop;
  LoadDriver(std::move(loaded));
  LockWheels(true);
  propWheelsLocked = true;
}

// Writing a world position back to itself looks idle but must stay: it brings the child bodies
// along after the car's transform was moved or mirrored by code. Callers run it after such a
// change, or the wheels would not follow.
void CarClass::CarryChildBodies() {
  for (Rigidbody2D* body : gameObject().GetComponentsInChildren<Rigidbody2D>(true)) {
    if (&body->gameObject() == &gameObject()) continue;
    Transform& t = body->transform();
    t.SetPosition(t.position());
    t.SetRotation(t.rotation());
  }
}

// Clears the speed that physics has built up, so that it does not add to a movement done by code.
void CarClass::HoldBodies() {
  for (Rigidbody2D* body : gameObject().GetComponentsInChildren<Rigidbody2D>(true)) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
}

// ---- the gates ----

void CarClass::SetAlpha(float alpha) {
  // Values outside 0..1 are ignored, not clamped. A fade that runs past its end therefore keeps
  // its last valid alpha: at 0.98 s RiseAndFadeSequence sets 0.02, and at 1.2 s the -0.2 changes
  // nothing.
  if (alpha < 0 || alpha > 1) return;
  for (const auto& s : fadeSprites)
    if (SpriteRenderer* sprite = s.Get()) sprite->SetAlpha(alpha);
}

void CarClass::Emerge(bool moveUp) {
  isAlive = false;
  if (Rigidbody2D* body = mRigid.Get()) {
    // Gravity and rotation are off while EmergeSequence moves the car; Release turns both on
    // again.
    body->SetFreezeRotation(true);
    body->SetGravityScale(0);
  }
  Show(drillAnimate, false);
  Show(drillSprite, true);
  // A car coming up moves at 3 units a second, one going down at 1.
  StartRoutine(EmergeSequence(moveUp ? 3.f : 1.f, moveUp ? glm::vec2(0, 1) : glm::vec2(0, -1)), "Emerge",
               RoutineStart::ReplaceByName);
}

Routine CarClass::EmergeSequence(float speed, glm::vec2 direction) {
  float t0 = Now();
  // The loop has no end of its own; Release stops it by the name "Emerge".
  for (;;) {
    glm::vec3 p = transform().position();
    // The step uses the fixed time because the loop runs once per physics step: at 0.02 s and
    // speed 3 the car moves 0.06 each time, which adds up to 3 units a second.
    glm::vec2 step = direction * world().time().fixedDeltaTime * speed;
    transform().SetPosition({p.x + step.x, p.y + step.y, 0});
    CarryChildBodies();
    HoldBodies();
    // Fades in over the first second: 0.25 s after the start the alpha is 0.25.
    if (Now() - t0 <= 1) SetAlpha(Now() - t0);
    co_await PhysicsStep();
  }
}

void CarClass::Release() {
  Ref<CarClass> self(this);
  isAlive = true;
  if (carUserType == CarUserType::Enemy) StartAI();
  if (Rigidbody2D* body = mRigid.Get()) {
    body->SetGravityScale(1);
    body->SetFreezeRotation(false);
  }
  // The gate may release the car before the one-second fade has finished, so the full alpha is set
  // here.
  SetAlpha(1);
  if (DinosaurControl* dino = dinosaurControl.Get())
    dino->SetSpineVisible(true);
  else
    Log::Error("Car '" + gameObject().name + "': released without a driver");
  Show(drillAnimate, true);
  Show(drillSprite, false);
  Show(fireObj, true);
  // Without this the sequence would go on moving the car and zeroing its speed while it is being
  // driven.
  StopRoutine("Emerge");
  StopRoutine("Restart");
  // A match car enters Init only now, when it is active and free, because SetState refuses an
  // inactive car.
  if (!isTeach && self) SetInit();
}

// The counterpart of Release for the tutorial exit: control, gravity, driver and fire go off, the
// drill sprite replaces the animation, and the car rises and fades.
void CarClass::FreezeInPlace() {
  isAlive = false;
  if (Rigidbody2D* body = mRigid.Get()) {
    body->SetFreezeRotation(true);
    body->SetGravityScale(0);
  }
  if (DinosaurControl* dino = dinosaurControl.Get()) {
    if (IsFireCar())
      dino->HideDriver();
    else
      dino->SetSpineVisible(false);
  }
  Show(drillAnimate, false);
  Show(drillSprite, true);
  Show(fireObj, false);
  StartRoutine(RiseAndFadeSequence(), "RiseAndFade", RoutineStart::ReplaceByName);
}

Routine CarClass::RiseAndFadeSequence() {
  float t0 = Now();
  for (;;) {
    glm::vec3 p = transform().position();
    transform().SetPosition({p.x, p.y + 3.f * world().time().fixedDeltaTime, 0});
    CarryChildBodies();
    HoldBodies();
    // Fades out in one second: 0.3 s after the start the alpha is 0.7. The first pass, at time 0,
    // leaves it untouched.
    if (Now() - t0 > 0) SetAlpha(1 - (Now() - t0));
    co_await PhysicsStep();
  }
}

// ---- states ----

void CarClass::SetInit() {
  SetState(CarState::Init);
  if (carUserType == CarUserType::Enemy) StartAI();
}

void CarClass::SetOver() { SetState(CarState::over); }

void CarClass::SetState(CarState state) {
  // A refused request changes nothing. Once isOver is set no other state can follow, a repeated
  // state does not restart its sounds, and an inactive car ignores the call.
  if (isOver || state == carState || !gameObject().activeInHierarchy()) return;
  // Stored before the work below, because that work can call SetState again: with no start clip,
  // Init reaches Idle inside SetSoundState, and storing Init afterwards would undo it.
  carState = state;
  switch (state) {
    case CarState::None:
    case CarState::Frozon: break;
    case CarState::Init: SetSoundState(CarSoundState::Open); break;
    case CarState::RunLeft:
    case CarState::RunRight:
      SetSoundState(CarSoundState::SpeedUp);
      StartDriveLoop();
      break;
    case CarState::Idle:
      StopDriveLoop();
      SetSoundState(CarSoundState::Idle);
      if (fireTween) SetFireBoost(false);
      break;
    case CarState::Jump:
      if (fireTween) {
        // Comes before the new shrink is started, since switching the boost on cancels a shrink
        // that is still pending.
        SetFireBoost(true);
        StartRoutine(FireShrinkSequence(), "FireShrink", RoutineStart::ReplaceByName);
      }
      SetSoundState(CarSoundState::Jump);
      Jump();
      break;
    case CarState::Brake:
      StopDriveLoop();
      SetSoundState(CarSoundState::Brake);
      StopAndLock(true);
      break;
    case CarState::stop:
      StopDriveLoop();
      SetSoundState(CarSoundState::Stop);
      break;
    case CarState::over:
      // In a tutorial isOver stays false, so the car can still be given another state afterwards.
      if (!isTeach) isOver = true;
      isAlive = false;
      if (carUserType == CarUserType::Enemy) StopAI();
      StopDriveLoop();
      SetSoundState(CarSoundState::Stop);
      if (IsLionCar()) ResetLionHead();
      break;
  }
}

void CarClass::SetFrozen(bool frozen) {
  Rigidbody2D* body = mRigid.Get();
  if (frozen) {
    SetState(CarState::Frozon);
    isFrozen = true;
    isAlive = false;
    StopAndLock(false);
    PauseEffects(true);
    if (body) body->SetDrag(0);
    return;
  }
  // Thawing an out car does not revive it: SetState refuses Idle once isOver is set, and the test
  // at the end keeps isAlive false.
  isFrozen = false;
  SetState(CarState::Idle);
  if (body) {
    body->SetMass(Mass);
    body->SetDrag(0);
    body->SetGravityScale(1);
  }
  PauseEffects(false);
  // A car that went out while frozen stays out.
  if (!isOver && carState != CarState::over) isAlive = true;
}

void CarClass::PlayHappy() {
  if (GameObject* effect = shrinkEffectInstance.Get()) {
    // While the effect is still active another pickup is ignored entirely, emotion included. A
    // frozen car shows the effect but no emotion.
    if (effect->activeSelf()) return;
    effect->SetActive(true);
    PlayShrinkEffect(effect);
  }
  if (isFrozen) return;
  if (DinosaurControl* dino = dinosaurControl.Get()) dino->PlayEmotion(DinosaurEmotion::Happy);
}

void CarClass::PlayShrinkEffect(GameObject* effect) {
  if (ShrinkEffect* shrink = effect->GetComponent<ShrinkEffect>())
    shrink->Play();
  else
    Log::Warning("Car '" + gameObject().name + "': the pickup effect has no ShrinkEffect");
}

void CarClass::PauseEffects(bool paused) {
  for (const auto& p : particles) {
    if (ParticleSystem* system = p.Get()) {
      if (paused)
        system->Stop();
      else
        system->Play();
    }
  }
  // A time scale of 0 holds the skeletons in their current pose, and 1 lets them carry on from
  // there.
  float scale = paused ? 0.f : 1.f;
  if (DinosaurControl* dino = dinosaurControl.Get())
    if (SkeletonAnimation* spine = dino->dinosaurSpine.Get()) spine->timeScale = scale;
  for (const auto& s : animationSkeletons)
    if (SkeletonAnimation* spine = s.Get()) spine->timeScale = scale;
  Show(fireObj, !paused);
}

// ---- the engine-sound machine ----

void CarClass::SetSoundState(CarSoundState state) {
  if (state == soundState) return;
  // Stored before the switch, because several cases move straight on to another state when a clip
  // name is empty, and that later state must be the one that remains.
  soundState = state;
  MgrAudio* audio = App::GetAudio();
  if (!audio) return;
  const CarAudioStruct& clips = mCarAudioStruct;
  switch (state) {
    case CarSoundState::None:
      // The waits are stopped first; one left running would later set Drive or Idle and bring the
      // engine sound back.
      StopRoutine("StopClipWait");
      StopRoutine("SpeedUpWait");
      if (Playing(clips.speedUp)) audio->StopSound(clips.speedUp);
      if (Playing(clips.drive)) audio->ReleaseAfter(clips.drive, 0, false);
      if (Playing(clips.idle)) audio->ReleaseAfter(clips.idle, 0, false);
      break;
    case CarSoundState::Open:
      if (clips.start.empty()) {
        // Nothing to wait for: the start has finished at once.
        FinishStart();
        break;
      }
      StartRoutine(StartClipWait(), "StartClipWait", RoutineStart::ReplaceByName);
      audio->PlayOneShot(clips.start, 1, 1, false);
      break;
    case CarSoundState::Idle:
      if (clips.idle.empty()) {
        SetSoundState(CarSoundState::None);
        break;
      }
      audio->PlaySound(clips.idle, true, 1, 1, {}, false);
      break;
    case CarSoundState::SpeedUp:
      // A wait left over from stopping or braking would put the car into Idle while it is speeding
      // up.
      StopRoutine("StopClipWait");
      StopRoutine("SpeedUpWait");
      if (clips.speedUp.empty()) {
        SetSoundState(CarSoundState::Drive);
        break;
      }
      StartRoutine(SpeedUpWait(), "SpeedUpWait", RoutineStart::ReplaceByName);
      break;
    case CarSoundState::Drive:
      if (!clips.drive.empty()) audio->PlaySound(clips.drive, true, 1, 1, {}, false);
      break;
    case CarSoundState::Stop:
      StopRoutine("SpeedUpWait");
      if (clips.stop.empty()) {
        SetSoundState(CarSoundState::None);
        break;
      }
      if (Playing(clips.speedUp)) audio->StopSound(clips.speedUp);
      // The stop clip is heard only if the drive loop was playing, so a car that merely idled
      // makes no stopping sound.
      if (Playing(clips.drive)) {
        audio->PlayOneShot(clips.stop, 1, 1, false);
        audio->ReleaseAfter(clips.drive, 0, false);
      }
      // A car still in play returns to Idle once the clip has ended; one that is over gets no
      // further state, so its idle loop is simply stopped.
      if (!isOver)
        StartRoutine(StopClipWait(), "StopClipWait", RoutineStart::ReplaceByName);
      else if (Playing(clips.idle))
        audio->StopSound(clips.idle);
      break;
    case CarSoundState::Brake:
      StopRoutine("SpeedUpWait");
      if (Playing(clips.speedUp)) audio->StopSound(clips.speedUp);
      if (Playing(clips.drive)) audio->ReleaseAfter(clips.drive, 0, false);
      audio->PlayRandom(kBrakeClips, false);
      StartRoutine(StopClipWait(), "StopClipWait", RoutineStart::ReplaceByName);
      break;
    case CarSoundState::Jump: audio->PlayRandom(kJumpClips, false); break;
    case CarSoundState::over: break;
  }
}

// Shared end of both ways to start, with and without a start clip: input is unlocked and the car
// goes to Idle.
void CarClass::FinishStart() {
  if (UserControlManager* control = UserControlManager::Instance()) control->SetInputLocked(false);
  SetState(CarState::Idle);
}

Routine CarClass::StartClipWait() {
  while (Playing(mCarAudioStruct.start)) co_await NextFrame();
  FinishStart();
}

Routine CarClass::SpeedUpWait() {
  if (MgrAudio* audio = App::GetAudio()) {
    audio->PlaySound(mCarAudioStruct.speedUp, false, 1, 1, {}, false);
    // The idle loop is released only after the speed-up clip was requested, so that the one takes
    // over from the other.
    if (Playing(mCarAudioStruct.idle)) audio->ReleaseAfter(mCarAudioStruct.idle, 0, false);
  }
  while (Playing(mCarAudioStruct.speedUp)) co_await NextFrame();
  SetSoundState(CarSoundState::Drive);
}

Routine CarClass::StopClipWait() {
  while (Playing(mCarAudioStruct.stop)) co_await NextFrame();
  while (std::any_of(kBrakeClips.begin(), kBrakeClips.end(), Playing)) co_await NextFrame();
  // Has no effect on a car that went over during the wait, because SetState refuses it.
  SetState(CarState::Idle);
}

// ---- fire jet ----

void CarClass::SetFireBoost(bool on) {
  TweenScale* tween = fireTween.Get();
  if (!tween) return;
  GameObject* fire = fireObj.Get();
  if (!fire) {
    Log::Error("Car '" + gameObject().name + "': fire tween without a fire object");
    return;
  }
  GlobalFuncManager* global = GlobalFuncManager::Instance();
  if (!global) {
    Log::Warning("Car '" + gameObject().name + "': no GlobalFuncManager for the fire jet");
    return;
  }
  glm::vec3 scale = fire->transform().localScale();
  if (on) {
    // A new boost cancels the shrink of the previous jump, which would otherwise cut this one
    // short.
    if (fireOffPending) {
      StopRoutine("FireShrink");
      fireOffPending = false;
    }
    // The last number shrinks with the distance left: from scale 0.5 it is (1 - 0.5) * 0.6 = 0.3,
    // and at full size it is 0. The max keeps it from going negative when the scale is above 1.
    global->SetupTween(tween, scale, glm::vec3(1, 1, 1), TweenStyle::Once, 0, std::max(0.f, (1 - scale.x) * 0.6f), true,
                       true);
  } else {
    global->SetupTween(tween, scale, glm::vec3(0.5f, 0.5f, 0.5f), TweenStyle::Once, 0, std::max(0.f, scale.x - 0.5f),
                       true, true);
  }
}

Routine CarClass::FireShrinkSequence() {
  fireOffPending = true;
  co_await Seconds(1);
  // Cleared before the call, as the shrink is no longer pending once it begins.
  fireOffPending = false;
  SetFireBoost(false);
}

// ---- the lion head ----

GameObject* CarClass::LionHead() const {
  // The head is found by position, as the first child of the first child, so reordering the car's
  // children makes this return another object. Null when either level is empty.
  Transform& root = transform();
  if (root.childCount() == 0) return nullptr;
  Transform* first = root.GetChild(0);
  if (first->childCount() == 0) return nullptr;
  return &first->GetChild(0)->gameObject();
}

Routine CarClass::LionHeadSequence() {
  // The tween starts after 1.5 s and the limits narrow 1 s later, 2.5 s after the set-up.
  co_await Seconds(1.5f);
  StartLionHead();
  co_await Seconds(1);
  SettleLionHeadLimits();
}

void CarClass::StartLionHead() {
  if (GameObject* head = LionHead())
    if (TweenRotation* tween = head->GetComponent<TweenRotation>()) tween->SetEnabled(true);
}

void CarClass::SettleLionHeadLimits() { SetHingeLimits(LionHead(), -10, 0); }

void CarClass::ResetLionHead() {
  if (carUserType != CarUserType::Player) return;
  GameObject* head = LionHead();
  if (!head) return;
  // Widened before the tween plays backwards, because the settled range of -10..0 would hold the
  // head back.
  SetHingeLimits(head, -60, 0);
  if (TweenRotation* tween = head->GetComponent<TweenRotation>()) tween->PlayReverse();
}

void CarClass::SettleLionHead() { StartRoutine(SettleLionHeadSequence(), "SettleLionHead", RoutineStart::ReplaceByName); }

Routine CarClass::SettleLionHeadSequence() {
  for (;;) {
    GameObject* head = LionHead();
    if (!head) co_return;
    // Looks every 0.1 s until the head has come down to 15 degrees or less: at 40 it keeps
    // waiting, at 12 it narrows the limits and ends. The head is looked up anew each time, as it
    // may vanish between two looks.
    if (Wrap360(head->transform().localEulerAngles().z) <= 15) {
      SetHingeLimits(head, -10, 0);
      co_return;
    }
    co_await Seconds(0.1f);
  }
}

}  // namespace dino
