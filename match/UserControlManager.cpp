/*
 * Turns touches into states of the bound player car. Subscribe hooks the finger-down, finger-up
 * and tap handlers onto the scene's TouchGesture, and these check the car, the object under the
 * touch and the locks before they steer, stop or jump. SetUserCar binds a car with its click
 * listener, shows the hints and may freeze the car in x until a steering touch. Enabling locks the
 * input, so SetInputLocked(false) has to follow before the car obeys.
 */
#include "match/UserControlManager.h"

#include "core/Detection.h"
#include "match/CarClass.h"
#include "objects/FingerTipClick.h"
#include "platform/input/TouchGesture.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIEventSystem.h"

namespace dino {

namespace {
// Float frame lengths add up to a hair over 1.1 s across 66 frames; that still counts as
// "exactly 1.1 s" and is refused.
constexpr double kJumpSlack = 1e-4;
}  // namespace

UserControlManager* UserControlManager::Instance() {
  World* w = World::Current();
  return w ? w->Statics<UserControlManagerStatics>().instance.Get() : nullptr;
}

UserControlManager* UserControlManager::Require(const char* caller) {
  UserControlManager* control = Instance();
  if (!control) Log::Error(std::string(caller) + ": no UserControlManager in the scene; skipped");
  return control;
}

void UserControlManager::SetInputLocked(bool locked) {
  isLockJump = locked;
  isLockMove = locked;
}

// ---- lifecycle ----

void UserControlManager::Awake() {
  auto& slot = world().Statics<UserControlManagerStatics>().instance;
  // The first manager to wake keeps the slot; a later one does not displace it.
  if (!slot) slot = this;
}

// Locked from the moment it is enabled until a car's release unlocks it.
void UserControlManager::OnEnable() {
  SetInputLocked(true);
  Subscribe();
}

void UserControlManager::Start() {
  // Second try, for a TouchGesture that did not exist yet when OnEnable ran.
  if (!gesture_) {
    Subscribe();
    if (!gesture_) Log::Warning("UserControlManager: no TouchGesture in the world; touches do not reach the car");
  }
  // A car bound while the scene was starting has shown its hints already; keep them.
  if (userCar.WasSet()) return;
  if (GameObject* hint = fingerTipObj.Get()) hint->SetActive(false);
  if (GameObject* hint = rightButtonObj.Get()) hint->SetActive(false);
}

void UserControlManager::OnDisable() { Unsubscribe(); }

void UserControlManager::OnDestroy() {
  Unsubscribe();
  // The listener sits on the car's object, which may outlast this manager, so its entry is taken
  // out here.
  if (GameObject* car = clickCar_.Get())
    if (auto* listener = car->GetComponent<UIEventListener>()) listener->onClick.Remove(clickId_);
  world().Statics<UserControlManagerStatics>().instance.Reset();
}

void UserControlManager::Subscribe() {
  // A set gesture_ means the handlers are already hooked up; without this return the calls from
  // OnEnable and Start would add them twice and each tap would be handled twice.
  if (gesture_) return;
  TouchGesture* gesture = world().FindObjectOfType<TouchGesture>(true);
  if (!gesture) return;
  gesture_ = gesture;
  Ref<UserControlManager> self(this);
  downId_ = gesture->fingerDown.Add([self](const FingerEvent& e) {
    if (self) self->HandleFingerDown(e);
  });
  upId_ = gesture->fingerUp.Add([self](const FingerEvent& e) {
    if (self) self->HandleFingerUp(e);
  });
  tapId_ = gesture->tap.Add([self](const FingerEvent& e) {
    if (self) self->HandleTap(e);
  });
}

void UserControlManager::Unsubscribe() {
  if (TouchGesture* gesture = gesture_.Get()) {
    gesture->fingerDown.Remove(downId_);
    gesture->fingerUp.Remove(upId_);
    gesture->tap.Remove(tapId_);
  }
  // Emptied so that the next OnEnable subscribes anew and a second call, from OnDestroy after
  // OnDisable, does nothing.
  gesture_.Reset();
}

// ---- touches ----

bool UserControlManager::CarUsable() const {
  CarClass* car = userCar.Get();
  return car && car->gameObject().activeInHierarchy();
}

bool UserControlManager::TouchIgnored(const FingerEvent& e) {
  UIEventSystem* ui = UIEventSystem::Of(world());
  GameObject* under = ui ? ui->ObjectAt(e.position) : nullptr;
  return under && (under->name == "Player" || under->name == "BG");
}

void UserControlManager::HandleFingerDown(const FingerEvent& e) {
  if (!CarUsable()) return;
  // Set before the test below, so the flag is also true for a touch that does not steer.
  isFingerDown = true;
  if (TouchIgnored(e)) return;
  if (holdUntilFirstTouch) {
    FreeHeldCar();
    holdUntilFirstTouch = false;
  }
  Camera* camera = Camera::Main(world());
  if (!camera) {
    Log::Error("UserControlManager: no main camera to place the car on the screen; touch ignored");
    return;
  }
  // The touch comes in screen coordinates, so the car is projected there too. With the car at x
  // 400, a touch at 399 drives left and one at 400 drives right.
  const glm::vec3 car = camera->WorldToScreenPoint(userCar->transform().position());
  if (e.position.x < car.x)
    MoveLeft();
  else
    MoveRight();
}

void UserControlManager::HandleFingerUp(const FingerEvent&) {
  isFingerDown = false;
  CarClass* car = userCar.Get();
  // Under a move lock the finger flag is still cleared, but the car is not told to stop.
  if (!car || isLockMove) return;
  car->Stop(false);
}

void UserControlManager::HandleTap(const FingerEvent& e) {
  if (!TouchIgnored(e)) JumpUserCar();
}

void UserControlManager::OnUserCarClick(GameObject*) { JumpUserCar(); }

void UserControlManager::MoveLeft() {
  if (isLockMove) return;
  if (CarClass* car = userCar.Get()) car->SetState(CarState::RunLeft);
}

void UserControlManager::MoveRight() {
  if (isLockMove) return;
  if (CarClass* car = userCar.Get()) car->SetState(CarState::RunRight);
}

void UserControlManager::JumpUserCar() {
  // The first attempt to jump puts the hint away, even if a lock or the spacing then refuses the
  // jump.
  if (tapHintPending) {
    tapHintPending = false;
    if (FingerTipClick* hint = fingerTip.Get()) hint->ShowHint(false);
  }
  if (isLockJump) return;
  const double now = world().time().time;
  // After a jump at 10.0 s, a tap at 11.1 s is refused and one at 11.2 s is accepted. Refused taps
  // leave lastJumpTime alone, so they do not lengthen the wait.
  if (now - lastJumpTime <= kJumpSpacing + kJumpSlack || !CarUsable()) return;
  lastJumpTime = now;
  userCar->SetState(CarState::Jump);
}

// ---- binding the car ----

void UserControlManager::SetUserCar(GameObject* object) {
  CarClass* car = object ? object->GetComponent<CarClass>() : nullptr;
  if (!car) {
    Log::Error("UserControlManager: '" + (object ? object->name : std::string("nothing")) +
               "' is no car; the player's car is not bound");
    return;
  }
  // clickId_ belongs to the previous car's listener, so it must be removed before the id is
  // overwritten; otherwise clicks on the old car would go on making the new one jump.
  if (GameObject* previous = clickCar_.Get())
    if (auto* listener = previous->GetComponent<UIEventListener>()) listener->onClick.Remove(clickId_);
  userCar = car;
  Ref<UserControlManager> self(this);
  clickCar_ = object;
  clickId_ = UIEventListener::Get(object)->onClick.Add([self](GameObject* clicked) {
    if (self) self->OnUserCarClick(clicked);
  });

  if (!tapHintPending) {
    if (GameObject* hint = fingerTipObj.Get()) {
      fingerTip = hint->GetComponent<FingerTipClick>();
      hint->SetActive(true);
      if (!tapHintShown) {
        tapHintShown = true;
        tapHintPending = true;
        if (FingerTipClick* tip = fingerTip.Get())
          tip->ShowHint(true);
        else
          Log::Warning("UserControlManager: '" + hint->name + "' has no FingerTipClick");
      }
    }
    // Shown again at a later binding only while the player has not yet driven past it.
    if (rightButtonObj && (!rightHintShown || rightHintVisible)) ShowRightHint();
    // The hold below applies just while the tap hint is unanswered. After the first jump attempt,
    // or in a scene without a hint object, the car is bound unfrozen.
    if (!tapHintPending) return;
  }

  // Held in x until the first touch that steers: until then the car can only jump or fall.
  Rigidbody2D* body = car->mRigid.Get();
  if (!body) {
    Log::Warning("UserControlManager: car '" + object->name + "' has no body to hold");
    return;
  }
  // A hold still lying on another car's body is lifted before this one takes its place in
  // heldBody_.
  if (heldBody_ != body) FreeHeldCar();
  // A freeze that is already there is not recorded as ours, so FreeHeldCar does not lift one that
  // the car set itself.
  if (!HasFlag(body->constraints(), RigidbodyConstraints2D::FreezePositionX)) {
    body->SetConstraints(body->constraints() | RigidbodyConstraints2D::FreezePositionX);
    heldBody_ = body;
  }
  holdUntilFirstTouch = true;
}

// Only the x freeze applied here: the car's own freezes (rotation while it emerges) stay.
void UserControlManager::FreeHeldCar() {
  if (Rigidbody2D* body = heldBody_.Get())
    body->SetConstraints(body->constraints() & ~RigidbodyConstraints2D::FreezePositionX);
  heldBody_.Reset();
}

// ---- the drive-right hint ----

void UserControlManager::ShowRightHint() {
  GameObject* hint = rightButtonObj.Get();
  if (!hint) return;
  Camera* camera = Camera::Main(world());
  if (!camera) {
    Log::Error("UserControlManager: no main camera to place the right hint; not shown");
    return;
  }
  const float width = static_cast<float>(camera->pixelWidth());
  const glm::vec3 corner = camera->ScreenToWorldPoint({width, 0, 10});
  // The world x of the screen's middle at this moment; the hint goes once the car reaches it, and
  // later camera movement does not shift the line.
  rightHintLineX = camera->ScreenToWorldPoint({width * 0.5f, 0, 10}).x;
  // Two units in from the lower right corner: a corner at (9, -5) puts the hint at (7, -3).
  hint->transform().SetPosition({corner.x - 2, corner.y + 2, 0});
  // Comes after SetPosition, so that on a wide screen the fixed local position has the last word.
  Detection::IfWideScreen([hint] { hint->transform().SetLocalPosition({13.6f, -5.2f, 10}); });
  hint->SetActive(true);
  StartRoutine(WatchRightHint(), "WatchRightHint", RoutineStart::ReplaceByName);
}

Routine UserControlManager::WatchRightHint() {
  if (!rightHintShown) {
    rightHintShown = true;
    rightHintVisible = true;
    if (GameObject* hint = rightButtonObj.Get()) hint->SetActive(true);
  }
  while (!userCar || userCar->transform().position().x < rightHintLineX) co_await NextFrame();
  // Reached when the car is at or past the line. With no car the wait goes on, so the hint
  // outlives a car that is removed and bound anew.
  if (rightHintVisible) {
    rightHintVisible = false;
    if (GameObject* hint = rightButtonObj.Get()) hint->SetActive(false);
  }
}

}  // namespace dino
