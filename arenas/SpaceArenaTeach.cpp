/*
 * Plays the saucer ride from the player's touch on a trigger to the saucer's exit. Start looks up
 * the tweens, and opening the arena binds the triggers through BeginTeachStep. The ride trigger
 * locks input and drives the car into place; UfoDescend then starts two branches. The end of the
 * saucer's position tween opens and pulses the beam, while the end of its rotation tween lifts and
 * then carries the car. The end of the carry drops the car, sends the saucer away and fades the
 * beam. The steps share the saucer's tweens, the callback ids and carrying_.
 */
#include "arenas/SpaceArenaTeach.h"

#include <algorithm>

#include "arenas/WorldMusic.h"
#include "core/App.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrAudio.h"
#include "match/CarClass.h"
#include "match/UserControlManager.h"
#include "objects/BreakStage.h"
#include "objects/Collider2DEvent.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

const glm::vec3 SpaceArenaTeach::kUfoAway{8, 22, 0};
const glm::vec3 SpaceArenaTeach::kCarryTo{38, 19, 0};
// Only x differs from kBeamOpen, so the beam widens from zero width at its full height.
const glm::vec3 SpaceArenaTeach::kBeamClosed{0, 2.57f, 1};
const glm::vec3 SpaceArenaTeach::kBeamOpen{1, 2.57f, 1};

namespace {

constexpr const char* kEngine = "ufo_engine";

void Play(const char* clip, bool loop) {
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound(clip, loop, 1, 1, {}, false);
}

GlobalFuncManager* Tweens() {
  GlobalFuncManager* g = GlobalFuncManager::Instance();
  if (!g) Log::Error("SpaceArenaTeach: no GlobalFuncManager in the scene; the saucer stays put");
  return g;
}

// The name is read from the collider's own object; a collider on a child with another name does
// not count.
bool IsPlayer(Collider2D* other) { return other && other->gameObject().name == "Player"; }

}  // namespace

std::string SpaceArenaTeach::Where() const { return "SpaceArenaTeach on '" + gameObject().name + "'"; }

void SpaceArenaTeach::Start() {
  TeachArena::Start();
  if (SkeletonAnimation* anim = ufoAnim.Get(); anim && anim->State()) anim->State()->AddAnimation(0, "zuoyou", true, 0);
  if (GameObject* saucer = ufo.Get()) {
    ufoTweenPos = saucer->GetComponent<TweenPosition>();
    ufoTweenRot = saucer->GetComponent<TweenRotation>();
  }
  if (GameObject* holder = carFollow.Get()) {
    carFollowTweenPos = holder->GetComponent<TweenPosition>();
    carFollowTweenRot = holder->GetComponent<TweenRotation>();
    // A local position, written back by UfoDropCar after the lift has moved the holder.
    carFollowStartPos = holder->transform().localPosition();
  }
  // The two light tweens come from the described fields, the other four from the lookups above. A
  // gap is only logged here, so the steps test the tweens they need again.
  if (!ufoTweenPos || !ufoTweenRot || !carFollowTweenPos || !carFollowTweenRot || !lightTweenScale || !lightTweenAlpha)
    Log::Error(Where() + ": the saucer, its holder or its beam lacks a tween; there is no ride");
}

Routine SpaceArenaTeach::OpenArena(int index) { return OpenSpaceTutorial(index); }

// The handlers are bound after the music and before the reset.
Routine SpaceArenaTeach::OpenSpaceTutorial(int index) {
  co_await EndOfFrame();
  openIndex = index;
  StartWorldMusic("bgm_level_3&4", "level_4_background");
  BeginTeachStep();
  // Moves nothing in this arena: KeepsPropCarStart is false, so the base method returns at once.
  ResetArena();
}

// BeginTeachStep calls this last. The handlers are assigned, so a second opening replaces them.
void SpaceArenaTeach::BindWorldTriggers() {
  Ref<SpaceArenaTeach> self(this);
  if (GameObject* t = ufoTrigger.Get())
    Collider2DEvent::GetOrAdd(t)->Event_TriggerEnter2D = [self](GameObject* s, Collider2D* c) {
      if (self) self->OnUfoTriggerEnter(s, c);
    };
  else
    Log::Error(Where() + ": no saucer trigger");
  if (GameObject* t = stageTrigger.Get())
    Collider2DEvent::GetOrAdd(t)->Event_TriggerEnter2D = [self](GameObject* s, Collider2D* c) {
      if (self) self->OnStageTriggerEnter(s, c);
    };
  else
    Log::Error(Where() + ": no stage trigger");
}

void SpaceArenaTeach::OnStageTriggerEnter(GameObject*, Collider2D* other) {
  if (!IsPlayer(other)) return;
  if (GameObject* t = stageTrigger.Get()) t->SetActive(false);  // it fires once
  if (BreakStage* stage = breakStage.Get())
    stage->Activate();
  else
    Log::Warning(Where() + ": no stage to break");
}

void SpaceArenaTeach::OnUfoTriggerEnter(GameObject*, Collider2D* other) {
  if (!IsPlayer(other)) return;
  CarClass* car = userCarClass.Get();
  if (!car) return;
  // Input stays locked through the drive, the lift and the carry, until UfoDropCar unlocks it.
  if (UserControlManager* control = UserControlManager::Instance()) control->SetInputLocked(true);
  Ref<SpaceArenaTeach> self(this);
  car->DriveToX(kDriveToX, [self] {
    if (self) self->UfoDescend();
  });
}

GameObject* SpaceArenaTeach::BeamObject() const {
  if (TweenScale* t = lightTweenScale.Get()) return &t->gameObject();
  if (TweenAlpha* t = lightTweenAlpha.Get()) return &t->gameObject();
  return nullptr;
}

// The descent takes 0.6, but the rotation keeps the length set on its own tween, and each end
// starts its own branch. If the rotation ends at 1.5, the beam starts to open at 0.6, is open at
// 0.9, and the lift begins at 1.5. No other step makes the lift wait for the beam.
void SpaceArenaTeach::UfoDescend() {
  CarClass* car = userCarClass.Get();
  GlobalFuncManager* g = Tweens();
  if (!car || !g || !ufoTweenPos || !ufoTweenRot) return;
  Play("ufo_come", false);
  Play(kEngine, true);
  const float carX = car->transform().position().x;
  g->SetupTween(ufoTweenPos.Get(), kUfoAway, {carX, kHoverY, 0}, TweenStyle::Once, 0, 0.6f, true, true);
  if (GameObject* beam = BeamObject()) {
    // An earlier ride ended with the sprite faded to alpha 0; white makes it opaque again.
    if (auto* sprite = beam->GetComponent<SpriteRenderer>()) sprite->color = Color::White();
    beam->transform().SetLocalScale(kBeamClosed);
  }
  Ref<SpaceArenaTeach> self(this);
  // The id is kept because this tween also flies the carry and the exit, whose ends must not open
  // the beam again.
  openBeamId_ = ufoTweenPos->onFinished.Set([self] {
    if (self) self->UfoOpenBeam();
  });
  GlobalFuncManager::PlayTweenForward(ufoTweenRot.Get());
  liftCarId_ = ufoTweenRot->onFinished.Set([self] {
    if (self) self->UfoLiftCar();
  });
}

void SpaceArenaTeach::UfoOpenBeam() {
  Play("ufo_absorb", false);
  if (TweenPosition* t = ufoTweenPos.Get()) t->onFinished.Remove(openBeamId_);
  GlobalFuncManager* g = Tweens();
  if (!g || !lightTweenScale) return;
  g->SetupTween(lightTweenScale.Get(), kBeamClosed, kBeamOpen, TweenStyle::Once, 0, 0.3f, true, true);
  Ref<SpaceArenaTeach> self(this);
  holdBeamId_ = lightTweenScale->onFinished.Set([self] {
    if (self) self->UfoHoldBeam();
  });
}

// Pulses the open beam until UfoCloseBeam: alpha between 1 and 0.6, height between its present
// value and 0.2 less, so 2.57 and 2.37 for a fully open beam.
void SpaceArenaTeach::UfoHoldBeam() {
  TweenScale* scale = lightTweenScale.Get();
  if (!scale) return;
  scale->onFinished.Remove(holdBeamId_);
  GlobalFuncManager* g = Tweens();
  if (!g) return;
  if (TweenAlpha* alpha = lightTweenAlpha.Get()) g->SetupTween(alpha, 1, 0.6f, TweenStyle::PingPong, 0, 0.8f, true, true);
  const glm::vec3 s = scale->transform().localScale();
  g->SetupTween(scale, s, s - glm::vec3(0, 0.2f, 0), TweenStyle::PingPong, 0, 0.8f, true, true);
}

void SpaceArenaTeach::UfoLiftCar() {
  if (TweenRotation* t = ufoTweenRot.Get()) t->onFinished.Remove(liftCarId_);
  CarClass* car = userCarClass.Get();
  GameObject* holder = carFollow.Get();
  GlobalFuncManager* g = Tweens();
  if (!car || !holder || !g || !carFollowTweenPos || !carFollowTweenRot) return;
  // A kinematic body ignores gravity and forces, so the holder alone moves the car.
  if (Rigidbody2D* body = car->mRigid.Get()) body->SetBodyType(RigidbodyType2D::Kinematic);
  car->isUseAngleLimit = false;
  car->transform().SetParent(&holder->transform(), true);
  // Set before the routine starts, since its loop ends once this reads false.
  carrying_ = true;
  StartRoutine(HoldCarStill(), "HoldCarStill", RoutineStart::ReplaceByName);
  GlobalFuncManager::PlayTweenForward(carFollowTweenPos.Get());
  // A lift shorter than the swing's delay swings at once.
  const float swing = std::max(0.0f, carFollowTweenPos->duration - 0.2f);
  // With a lift of 1, the tilt to 5 degrees waits 0.2 and takes 0.8, ending together with the
  // lift.
  g->SetupTween(carFollowTweenRot.Get(), {0, 0, 0}, {0, 0, 5}, TweenStyle::Once, 0.2f, swing, true, true);
  Ref<SpaceArenaTeach> self(this);
  carryCarId_ = carFollowTweenPos->onFinished.Set([self] {
    if (self) self->UfoCarryCar();
  });
}

void SpaceArenaTeach::UfoCarryCar() {
  if (TweenPosition* t = carFollowTweenPos.Get()) t->onFinished.Remove(carryCarId_);
  GlobalFuncManager* g = Tweens();
  TweenPosition* fly = ufoTweenPos.Get();
  if (!g || !fly) return;
  fly->method = TweenMethod::EaseInOut;
  // The flight starts at the saucer's present x and at the height where the descent ended, so it
  // begins without a jump.
  const float x = fly->transform().position().x;
  g->SetupTween(fly, {x, kHoverY, 0}, kCarryTo, TweenStyle::Once, 0, 1, true, true);
  Ref<SpaceArenaTeach> self(this);
  // Three callbacks hang on the end of this flight. Each takes itself off by id, because UfoLeave
  // sends the same tween out again and its end would otherwise repeat them.
  dropCarId_ = fly->onFinished.Set([self] {
    if (self) self->UfoDropCar();
  });
  leaveId_ = fly->onFinished.Add([self] {
    if (self) self->UfoLeave();
  });
  closeBeamId_ = fly->onFinished.Add([self] {
    if (self) self->UfoCloseBeam();
  });
  if (TweenRotation* swing = carFollowTweenRot.Get())
    g->SetupTween(swing, swing->transform().localEulerAngles(), {0, 0, -5}, TweenStyle::Once, 0.1f, 0.6f, true, true);
}

void SpaceArenaTeach::UfoDropCar() {
  if (TweenPosition* t = ufoTweenPos.Get()) t->onFinished.Remove(dropCarId_);
  if (UserControlManager* control = UserControlManager::Instance()) control->SetInputLocked(false);
  carrying_ = false;
  // The holding loop has to end before the body turns dynamic, or it would go on holding a car
  // that physics should move.
  StopRoutine("HoldCarStill");
  if (CarClass* car = userCarClass.Get()) {
    if (Rigidbody2D* body = car->mRigid.Get()) body->SetBodyType(RigidbodyType2D::Dynamic);
    car->isUseAngleLimit = true;
    // The car leaves the holder before the holder goes back below; still attached, it would be
    // dragged along.
    if (GameObject* base = carBase.Get()) car->transform().SetParent(&base->transform(), true);
  }
  if (GameObject* holder = carFollow.Get()) {
    holder->transform().SetLocalPosition(carFollowStartPos);
    holder->transform().SetLocalEulerAngles({0, 0, 0});
  }
}

void SpaceArenaTeach::UfoLeave() {
  Play("ufo_out", false);
  TweenPosition* fly = ufoTweenPos.Get();
  if (!fly) return;
  fly->method = TweenMethod::EaseInOut;
  fly->onFinished.Remove(leaveId_);
  if (GlobalFuncManager* g = Tweens()) g->SetupTween(fly, kCarryTo, kUfoAway, TweenStyle::Once, 0.1f, 1.1f, true, true);
  if (MgrAudio* audio = App::GetAudio(); audio && audio->IsPlaying(kEngine)) audio->StopSound(kEngine);
}

void SpaceArenaTeach::UfoCloseBeam() {
  Play("ufo_release", false);
  if (TweenPosition* t = ufoTweenPos.Get()) t->onFinished.Remove(closeBeamId_);
  // The ping-pong pulse does not end by itself, so the tween is switched off.
  if (TweenScale* scale = lightTweenScale.Get()) scale->SetEnabled(false);
  GameObject* beam = BeamObject();
  auto* sprite = beam ? beam->GetComponent<SpriteRenderer>() : nullptr;
  // The pulse can stop at, say, 0.8; fading from the alpha now shown avoids a flash to full
  // brightness.
  const float from = sprite ? sprite->color.a : 1;
  if (TweenAlpha* alpha = lightTweenAlpha.Get())
    if (GlobalFuncManager* g = Tweens()) g->SetupTween(alpha, from, 0, TweenStyle::Once, 0, 0.3f, true, true);
}

// Repeats on each physics step because the holder keeps moving. A missing car is skipped, and the
// loop runs until carrying_ is cleared.
Routine SpaceArenaTeach::HoldCarStill() {
  while (carrying_) {
    if (CarClass* car = userCarClass.Get()) {
      car->CarryChildBodies();
      car->HoldBodies();
    }
    co_await PhysicsStep();
  }
}

}  // namespace dino
