#pragma once
// The scene's touch control of the player car: a finger held left or right of the car drives
// it that way, lifting the finger stops it, a quick tap jumps (at most every 1.1 s). It owns
// the input locks and the finger flag other parts read and set, and shows the tap hint and
// the drive-right hint until the player has used them.
//
// What a scene gives it: a TouchGesture (the app makes one at start-up), a UI event system
// and a main camera. A panel laid over the arena (a result or a gate page) puts a full-screen
// catcher named "BG" under the touches that must neither steer nor jump; a touch on no
// object at all steers and jumps like any other.
#include <cstdint>

#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class CarClass;
class FingerTipClick;
class Rigidbody2D;
class TouchGesture;
struct FingerEvent;

class UserControlManager : public Behaviour {
 public:
  // Shortest spacing of two jumps, in game seconds (a tap exactly this long after the last
  // jump is refused).
  static constexpr double kJumpSpacing = 1.1;

  bool isLockJump = false;
  bool isLockMove = false;
  Ref<GameObject> fingerTipObj;    // tap hint with a FingerTipClick; may be empty
  Ref<GameObject> rightButtonObj;  // "drive right" hint; may be empty
  bool isFingerDown = false;
  Ref<FingerTipClick> fingerTip;
  bool tapHintShown = false;
  bool tapHintPending = false;
  bool rightHintShown = false;
  bool rightHintVisible = false;
  // Game time of the last accepted jump. The game clock never restarts, so this is kept in
  // double: a float loses the 1.1 s boundary after a few hours of play.
  double lastJumpTime = 0;
  float rightHintLineX = 0;
  bool holdUntilFirstTouch = true;
  Ref<CarClass> userCar;

  static void Describe(Fields<UserControlManager>& f) {
    f.Add("fingerTipObj", &UserControlManager::fingerTipObj).Add("rightButtonObj", &UserControlManager::rightButtonObj);
  }

  // The scene's instance, or nullptr (read as "no finger down, input locked").
  static UserControlManager* Instance();
  // The instance for a caller that needs one; logs an error naming the caller when absent.
  static UserControlManager* Require(const char* caller);

  void SetInputLocked(bool locked);
  void SetUserCar(GameObject* car);
  void JumpUserCar();
  void MoveLeft();
  void MoveRight();
  void OnUserCarClick(GameObject* car);

  void HandleFingerDown(const FingerEvent& e);
  void HandleFingerUp(const FingerEvent& e);
  void HandleTap(const FingerEvent& e);

  void ShowRightHint();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool CarUsable() const;
  // Touches on the own car (its click jumps) and on the catcher neither steer nor jump.
  bool TouchIgnored(const FingerEvent& e);
  void Subscribe();
  void Unsubscribe();
  void FreeHeldCar();
  Routine WatchRightHint();

  Ref<TouchGesture> gesture_;
  uint64_t downId_ = 0, upId_ = 0, tapId_ = 0;
  Ref<GameObject> clickCar_;  // the car whose click listener holds clickId_
  uint64_t clickId_ = 0;
  Ref<Rigidbody2D> heldBody_;  // the body whose x freeze SetUserCar applied
};

struct UserControlManagerStatics {
  Ref<UserControlManager> instance;
};

}  // namespace dino
