#pragma once
// The component on every car: the player's, the enemy's and the tutorial's unsteered prop car.
// It owns the car body and wheels, the seated driver, the car's decorative effects, the
// driving state and the engine-sound state that follows it; it drives the car once per
// physics step, runs the enemy's decisions and handles crashes and falling out.
//
// What a car template must hold besides the fields below:
// - the root tagged "Car" with the car body (`mRigid`), one WheelJoint2D per wheel (on the root
//   or below it), accessory colliders tagged "CarAcce";
// - a WheelCheck on every wheel body (listed in `allWheelCheck`), a WheelRotate on every wheel
//   picture that is not the wheel body itself;
// - a direct child with a trigger collider and a CarCrashTrigger;
// - lion cars: the head as the first child of the first child of the root, with a
//   HingeJoint2D and a TweenRotation (disabled; enabling it runs it);
// - the crash effect template: a FrameAnimator with the state "Crash" that hides its object
//   when the state has played; the shrink effect template: a ShrinkEffect;
// - the engine clips in `mCarAudioStruct`, a non-empty `start` clip on every car.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "match/CarAudioStruct.h"
#include "match/CarEnums.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "match/WheelCheck.h"
#include "platform/object/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/ui/UITweener.h"

namespace dino {

class DinosaurControl;

class CarClass : public Behaviour {
 public:
  // ---- set on the template ----
  CarUserType carUserType = CarUserType::Player;
  float MaxVelocity = 8;
  float Acceleration = 10;
  float Mass = 2;
  float FJump = 12;
  float FSky = 4;
  CarType carType = CarType::ambulancecarblue;
  CarAudioStruct mCarAudioStruct;
  Ref<SpriteRenderer> carSprite;
  Ref<Rigidbody2D> mRigid;
  Ref<GameObject> massCenter;
  std::vector<Ref<Rigidbody2D>> wheelRigids;
  std::vector<Ref<WheelCheck>> allWheelCheck;
  AiType aiType = AiType::TypeNormal;
  bool isTouchEdge = false;
  Ref<GameObject> icePos;
  std::vector<Ref<SpriteRenderer>> allSpriteRender;
  Ref<GameObject> drillSprite;
  Ref<GameObject> drillAnimate;
  Ref<TweenScale> fireTween;
  Ref<GameObject> fireObj;
  Ref<GameObject> dinoPos;
  std::vector<Ref<ParticleSystem>> particles;
  std::vector<Ref<SkeletonAnimation>> animationSkeletons;

  // ---- run-time state ----
  std::vector<Ref<WheelJoint2D>> wheelsJoint;
  glm::vec2 driveVelocity{0, 0};
  CarState carState = CarState::None;
  bool isAlive = true;
  bool isUseMaxV = true;
  float playerContactTime = 0;
  bool isTouchPlayer = false;
  bool isUseAngleLimit = true;
  bool isTeach = true;
  bool reverseBrakeLatch = false;
  Ref<GameObject> userCarTran;
  glm::vec3 startPosition{0, 0, 0};
  float playerContactStart = 0;
  std::function<void(const std::string&)> onCarOut;
  std::function<void()> onDriveArrived;
  std::function<void()> onOut;
  bool isOver = false;
  std::shared_ptr<Prefab> crashEffect;   // set on the template
  std::shared_ptr<Prefab> shrinkEffect;  // set on the template
  float lastCarContactTime = 0;
  Ref<DinosaurControl> dinosaurControl;
  std::vector<Ref<SpriteRenderer>> fadeSprites;
  float floorWheelCount = 0;
  float carWheelCount = 0;
  float baseAcceleration = 0;
  bool fireOffPending = false;
  CarSoundState soundState = CarSoundState::None;
  Ref<GameObject> shrinkEffectInstance;
  Ref<GameObject> crashEffectInstance;
  std::function<void(bool)> onDriverSeated;
  std::function<void()> onDriverLoaded;
  bool isOutHandled = false;
  bool propWheelsLocked = true;
  float aiRate = 0;
  float lastThinkTime = 0;
  float paceRate = 1;
  bool feintPending = false;
  float lastBrakeSquealTime = 0;
  float pushEffortCount = 0;
  // Frozen by ice: the state passes on to `stop` at once, so the state alone cannot say it.
  bool isFrozen = false;

  // What a car template sets. Object and component fields are paths inside the template
  // ("tyrablue/Body"); list fields are lists of such paths.
  static void Describe(Fields<CarClass>& f) {
    f.Add("carUserType", &CarClass::carUserType)
        .Add("MaxVelocity", &CarClass::MaxVelocity)
        .Add("Acceleration", &CarClass::Acceleration)
        .Add("Mass", &CarClass::Mass)
        .Add("FJump", &CarClass::FJump)
        .Add("FSky", &CarClass::FSky)
        .Add("carType", &CarClass::carType)
        .Add("mCarAudioStruct", &CarClass::mCarAudioStruct)
        .Add("carSprite", &CarClass::carSprite)
        .Add("mRigid", &CarClass::mRigid)
        .Add("massCenter", &CarClass::massCenter)
        .Add("wheelRigids", &CarClass::wheelRigids)
        .Add("allWheelCheck", &CarClass::allWheelCheck)
        .Add("aiType", &CarClass::aiType)
        .Add("icePos", &CarClass::icePos)
        .Add("allSpriteRender", &CarClass::allSpriteRender)
        .Add("drillSprite", &CarClass::drillSprite)
        .Add("drillAnimate", &CarClass::drillAnimate)
        .Add("fireTween", &CarClass::fireTween)
        .Add("fireObj", &CarClass::fireObj)
        .Add("dinoPos", &CarClass::dinoPos)
        .Add("particles", &CarClass::particles)
        .Add("animationSkeletons", &CarClass::animationSkeletons)
        .Add("crashEffect", &CarClass::crashEffect)
        .Add("shrinkEffect", &CarClass::shrinkEffect)
        .Add("isUseMaxV", &CarClass::isUseMaxV)
        .Add("isUseAngleLimit", &CarClass::isUseAngleLimit)
        .Method("SetOver", &CarClass::SetOver)
        .Method("Release", &CarClass::Release)
        .Method("SetInit", &CarClass::SetInit)
        .Method("PlayHappy", &CarClass::PlayHappy)
        .Method("FreezeInPlace", &CarClass::FreezeInPlace);
  }

  // ---- set-up and the side gates ----
  void InitCar(CarUserType userType, AiType aiType, std::function<void(const std::string&)> onCarOut, bool isTeach,
               std::function<void()> onOut, std::function<void(bool)> onDriverSeated);
  void LoadDriver(std::function<void()> onDriverLoaded);
  void BindPropCar(std::function<void()> onDriverLoaded);
  void CreateEffectInstances();
  void CollectFadeSprites();
  void SeatLionDriver(GameObject* driver);
  void SetAlpha(float alpha);
  void Emerge(bool moveUp);
  void Release();
  void FreezeInPlace();

  // ---- states and effects ----
  void SetState(CarState state);
  void SetInit();
  void SetOver();
  void SetFrozen(bool frozen);
  void PlayHappy();
  void PauseEffects(bool paused);
  void SetSoundState(CarSoundState state);
  void SetFireBoost(bool on);
  void ResetLionHead();
  void StartLionHead();
  void SettleLionHeadLimits();
  void SettleLionHead();
  // The lion head: the first child of the first child (nullptr when the car has none).
  GameObject* LionHead() const;

  // ---- driving ----
  void StartDriveLoop();
  void StopDriveLoop();
  void ApplyVelocity();
  void AirPush();
  void ComputeDriveVelocity();
  void PlayBrakeSqueal();
  void Jump();
  void Stop(bool keepState);
  void StopAndLock(bool keepState);
  void LockWheels(bool locked);
  void SetSuspensionFrequency(float frequency);
  void DriveToX(float targetX, std::function<void()> onArrived);
  void UpdateWheelContacts();
  void CorrectTilt();

  // ---- enemy decisions ----
  void StartAI();
  void StopAI();
  bool CanThink();
  void ThinkAI();

  // ---- crashes and falling out ----
  void OnOut(bool viaEndGate);
  void Restart();
  void PlayHardCrashSound();
  void CountPushEffort();
  // Landing and wall sounds, reported by the car's crash trigger.
  void OnCrashTrigger(Collider2D* other);

  // Bodies below the car object (wheels, the lion head) keep their own pose when the car
  // object is moved by code; this takes them along to where the car object now puts them.
  void CarryChildBodies();
  // Stops every body of the car, for slides that move the car by code.
  void HoldBodies();

  // The body's velocity before the last physics step: what a crash or a landing reported
  // after that step hit with.
  glm::vec2 ImpactVelocity() const { return preStepVelocity_; }

  bool IsFireCar() const;
  bool IsLionCar() const;
  bool IsRestarting() const;

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionStay2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;

 private:
  float Now() const;
  static bool FingerDown();
  void FinishStart();
  void PlayShrinkEffect(GameObject* effect);
  void LetGoAfterRestart();
  void PlayCarVoice();
  void OnDriverCreated(GameObject* driver);
  void ReleaseBody();
  void PlayerCrash(const Collision2D& collision);
  void NonPlayerContact(const Collision2D& collision, bool begins, bool ends);
  Routine EmergeSequence(float speed, glm::vec2 direction);
  Routine RestartSequence();
  Routine RiseAndFadeSequence();
  Routine DriveLoopSequence();
  Routine DecisionLoopSequence();
  Routine DriveToXSequence(float targetX);
  Routine StartClipWait();
  Routine SpeedUpWait();
  Routine StopClipWait();
  Routine FireShrinkSequence();
  Routine LionHeadSequence();
  Routine SettleLionHeadSequence();

  // The body's velocity before the current physics step: what the car hit with.
  glm::vec2 preStepVelocity_{0, 0};
};

}  // namespace dino
