#include "arenas/SeabedArenaTeach.h"

#include <glm/geometric.hpp>

#include "arenas/WorldMusic.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "match/CarClass.h"
#include "match/UserControlManager.h"
#include "objects/Collider2DEvent.h"
#include "objects/VisibleEvent.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"

namespace dino {

void SeabedArenaTeach::Describe(Fields<SeabedArenaTeach>& f) {
  f.Inherit<TeachArena>()
      .Add("accelerTrigger", &SeabedArenaTeach::accelerTrigger)
      .Add("circleTrigger", &SeabedArenaTeach::circleTrigger)
      .Add("circleCollider", &SeabedArenaTeach::circleCollider)
      .Add("circleChangeRender", &SeabedArenaTeach::circleChangeRender)
      .Add("stopBackObj", &SeabedArenaTeach::stopBackObj)
      .Add("circleForce", &SeabedArenaTeach::circleForce)
      .Add("circleVelocity", &SeabedArenaTeach::circleVelocity)
      .Add("dropTrigger", &SeabedArenaTeach::dropTrigger)
      .Add("dropDownTrigger", &SeabedArenaTeach::dropDownTrigger)
      .Add("passTrigger", &SeabedArenaTeach::passTrigger)
      .Add("dropOverTrigger", &SeabedArenaTeach::dropOverTrigger)
      .Add("forceps", &SeabedArenaTeach::forceps)
      .Add("boatTrigger", &SeabedArenaTeach::boatTrigger)
      .Add("showAudioObj", &SeabedArenaTeach::showAudioObj)
      .Add("audioTriggerObj", &SeabedArenaTeach::audioTriggerObj)
      .Add("shakeHands", &SeabedArenaTeach::shakeHands)
      .Add("fishMoves", &SeabedArenaTeach::fishMoves)
      .Add("bubbleFactorys", &SeabedArenaTeach::bubbleFactorys)
      .Method("RideBoatPath", &SeabedArenaTeach::RideBoatPath);
}

std::string SeabedArenaTeach::Where() const { return "SeabedArenaTeach on '" + gameObject().name + "'"; }

void SeabedArenaTeach::Start() {
  TeachArena::Start();  // binds the prop car; its start is not kept
  steps_.Reset(world());
  if (auto points = TweenPath::Points(world(), kPathName)) boatPath = std::move(*points);
}

// Binds first, then the frame's wait, the music and the reset.
Routine SeabedArenaTeach::OpenArena(int index) {
  BeginTeachStep();
  co_await EndOfFrame();
  openIndex = index;
  StartWorldMusic("bgm_level_3&4", "level_3_background");
  ResetArena();
}

void SeabedArenaTeach::ResetArena() { SetActiveIf(audioTriggerObj, false, "sound object"); }

void SeabedArenaTeach::SetArenaRunning(bool running) {
  for (const auto& h : shakeHands)
    if (ShakeHand* hand = h.Get()) hand->SetShaking(running);
  if (!running) return;
  for (const auto& f : fishMoves) {
    FishMove* fish = f.Get();
    if (!fish) continue;
    fish->gameObject().SetActive(true);
    fish->StartMove();
  }
  for (const auto& c : bubbleFactorys)
    if (BubbleFactory* clam = c.Get()) clam->Activate();
}

void SeabedArenaTeach::BindWorldTriggers() {
  Ref<SeabedArenaTeach> self(this);
  using Handler = void (SeabedArenaTeach::*)(GameObject*, Collider2D*);
  auto bind = [&](const Ref<GameObject>& trigger, Handler handler, const char* what) {
    GameObject* object = trigger.Get();
    if (!object) {
      Log::Warning(Where() + ": no " + what + " trigger");
      return;
    }
    Collider2DEvent::GetOrAdd(object)->Event_TriggerEnter2D = [self, handler](GameObject* s, Collider2D* c) {
      if (SeabedArenaTeach* arena = self.Get()) (arena->*handler)(s, c);
    };
  };
  bind(accelerTrigger, &SeabedArenaTeach::OnLoopEnter, "loop entrance");
  bind(circleTrigger, &SeabedArenaTeach::OnLoopExit, "loop exit");
  bind(boatTrigger, &SeabedArenaTeach::OnBoatEnter, "path ride");
  bind(dropTrigger, &SeabedArenaTeach::OnDropEnter, "drop");
  bind(dropOverTrigger, &SeabedArenaTeach::OnDropOverEnter, "landing");
  bind(dropDownTrigger, &SeabedArenaTeach::OnDropDownEnter, "claw");
  bind(passTrigger, &SeabedArenaTeach::OnPassEnter, "claw release");
  if (GameObject* marker = showAudioObj.Get()) {
    VisibleEvent* relay = VisibleEvent::GetOrAdd(marker);
    relay->Event_BecameVisible = [self] {
      if (self) self->OnAudioObjVisible();
    };
    relay->Event_BecameInvisible = [self] {
      if (self) self->OnAudioObjInvisible();
    };
  }
}

CarClass* SeabedArenaTeach::PlayerOf(Collider2D* other) const {
  if (!other || other->gameObject().name != "Player") return nullptr;
  CarClass* car = userCarClass.Get();
  return car && &car->gameObject() == &other->gameObject() ? car : nullptr;
}

void SeabedArenaTeach::SetLoopOrder(int order) {
  if (Renderer* r = circleChangeRender.Get()) r->sortingOrder = order;
}

void SeabedArenaTeach::SetActiveIf(const Ref<GameObject>& object, bool active, const char* what) {
  if (GameObject* o = object.Get())
    o->SetActive(active);
  else
    Log::Warning(Where() + ": no " + what);
}

// ---- the loop ----

void SeabedArenaTeach::OnLoopEnter(GameObject*, Collider2D* other) {
  CarClass* car = PlayerOf(other);
  if (!car) return;
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("roller_coaster", false, 1, 1, {}, false);
  inLoop = true;
  if (UserControlManager* control = UserControlManager::Require("SeabedArenaTeach.OnLoopEnter"))
    control->SetInputLocked(true);
  SetLoopOrder(kLoopFrontOrder);
  SetActiveIf(stopBackObj, false, "stop at the loop");
  if (Collider2D* track = circleCollider.Get()) track->SetEnabled(true);
  SetActiveIf(dropTrigger, true, "drop trigger");
  StartRoutine(LoopPush(), kLoopPush, RoutineStart::ReplaceByName);
  car->isUseMaxV = false;
  car->isUseAngleLimit = false;
  car->isAlive = false;
  car->LockWheels(false);
  // Read once per ride: a second entrance during the ride must not take the loop's own
  // stiffness for the car's.
  if (!riding_ && !car->wheelsJoint.empty())
    if (WheelJoint2D* joint = car->wheelsJoint[0].Get()) savedSuspensionFrequency = joint->suspension().frequency;
  riding_ = true;
  if (savedSuspensionFrequency < kMinLoopFrequency) car->SetSuspensionFrequency(kMinLoopFrequency);
}

Routine SeabedArenaTeach::LoopPush() {
  while (true) {
    co_await PhysicsStep();
    CarClass* car = userCarClass.Get();
    Rigidbody2D* body = car ? car->mRigid.Get() : nullptr;
    if (!body) continue;
    body->SetGravityScale(0);
    body->SetAngularDrag(1);
    glm::vec2 right(car->transform().right());
    if (glm::length(right) > 0) right = glm::normalize(right);
    body->AddForce(right * circleForce);
  }
}

void SeabedArenaTeach::Update() {
  // Once a frame, and only in frames that stepped the physics: a push added in a frame
  // without a step would land on top of the next one.
  if (!steps_.SteppedSinceLast(world()) || !inLoop) return;
  CarClass* car = userCarClass.Get();
  Rigidbody2D* body = car ? car->mRigid.Get() : nullptr;
  if (!body) return;
  glm::vec2 up(car->transform().up());
  if (glm::length(up) > 0) up = glm::normalize(up);
  body->AddForce(-up * kPressDown);
}

void SeabedArenaTeach::OnLoopExit(GameObject*, Collider2D* other) {
  CarClass* car = PlayerOf(other);
  // An exit with no ride under way (driven into backwards) leaves the car as it is.
  if (!car || !riding_) return;
  riding_ = false;
  if (Rigidbody2D* body = car->mRigid.Get()) {
    body->SetGravityScale(1);
    body->SetAngularDrag(10);
  }
  SetLoopOrder(kLoopBackOrder);
  car->isUseMaxV = true;
  car->SetSuspensionFrequency(savedSuspensionFrequency);
  inLoop = false;
  if (Collider2D* track = circleCollider.Get()) track->SetEnabled(false);
  StopRoutine(kLoopPush);
}

// ---- the drop and the claw ----

void SeabedArenaTeach::OnDropEnter(GameObject*, Collider2D* other) {
  CarClass* car = PlayerOf(other);
  if (!car) return;
  inLoop = true;
  if (Rigidbody2D* body = car->mRigid.Get()) {
    glm::vec2 right(car->transform().right());
    if (glm::length(right) > 0) right = glm::normalize(right);
    body->SetVelocity(right * circleVelocity * kLaunchShare);
  }
  SetActiveIf(dropDownTrigger, true, "claw trigger");
}

void SeabedArenaTeach::OnDropDownEnter(GameObject*, Collider2D* other) {
  CarClass* car = PlayerOf(other);
  if (!car) return;
  if (UserControlManager* control = UserControlManager::Require("SeabedArenaTeach.OnDropDownEnter"))
    control->SetInputLocked(true);
  car->StopAndLock(false);
  if (Forceps* claw = forceps.Get())
    claw->SetTorque(static_cast<int>(kClawTorque));
  else
    Log::Warning(Where() + ": no claw");
  SetActiveIf(dropDownTrigger, false, "claw trigger");
}

void SeabedArenaTeach::OnPassEnter(GameObject*, Collider2D* other) {
  if (!PlayerOf(other)) return;
  if (Forceps* claw = forceps.Get()) claw->SetTorque(-static_cast<int>(kClawTorque));
}

void SeabedArenaTeach::OnDropOverEnter(GameObject*, Collider2D* other) {
  CarClass* car = PlayerOf(other);
  if (!car) return;
  if (UserControlManager* control = UserControlManager::Require("SeabedArenaTeach.OnDropOverEnter"))
    control->SetInputLocked(false);
  if (GameObject* stop = stopBackObj.Get(); stop && !stop->activeSelf()) stop->SetActive(true);
  boatRideStarted = false;
  inLoop = false;
  car->isUseAngleLimit = true;
  SetActiveIf(dropTrigger, false, "drop trigger");
  SetActiveIf(dropDownTrigger, true, "claw trigger");
}

// ---- the path ride ----

void SeabedArenaTeach::OnBoatEnter(GameObject*, Collider2D* other) {
  // Any body sets it off (another trigger zone is no body), but it is the player's car that
  // rides: with no car there is nothing to ride, and the trigger stays armed.
  if (!other || other->isTrigger() || boatRideStarted) return;
  CarClass* car = userCarClass.Get();
  if (!car) return;
  if (boatPath.empty()) {
    Log::Warning(Where() + ": no path '" + std::string(kPathName) + "'; no ride");
    return;
  }
  boatRideStarted = true;
  car->isAlive = true;
  // A car still set to drive (the player's finger held on through the ride) lost its drive
  // when it stopped being alive; its state does not change, so the drive to the path start
  // would not start it again.
  if (car->carState == CarState::RunLeft || car->carState == CarState::RunRight) car->StartDriveLoop();
  Ref<SeabedArenaTeach> self(this);
  car->DriveToX(boatPath[0].x, [self] {
    if (self) self->RideBoatPath();
  });
}

void SeabedArenaTeach::RideBoatPath() {
  CarClass* car = userCarClass.Get();
  if (!car || boatPath.empty()) return;
  // The completion name is the car's, which has no such operation: at the path's end the
  // car's own physics takes over.
  if (!Tween::MoveTo(&car->gameObject(), Hash("path", boatPath, "speed", kBoatSpeed, "easeType", "easeInQuad",
                                               "oncomplete", "OnMoveComplete")))
    return;
  StartRoutine(CarryAlongPath(), "CarryAlongPath", RoutineStart::ReplaceByName);
}

// While the path moves the car, its bodies keep still under it: gravity piling up speed
// through the ride would slam the car down where the path ends, and the wheels would lag.
Routine SeabedArenaTeach::CarryAlongPath() {
  Ref<CarClass> car = userCarClass;
  while (car && Tween::CountTweens(&car->gameObject()) > 0) {
    car->CarryChildBodies();
    car->HoldBodies();
    co_await PhysicsStep();
  }
}

// ---- the sound object ----

void SeabedArenaTeach::OnAudioObjVisible() { SetActiveIf(audioTriggerObj, true, "sound object"); }
void SeabedArenaTeach::OnAudioObjInvisible() { SetActiveIf(audioTriggerObj, false, "sound object"); }

}  // namespace dino
