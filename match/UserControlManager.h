#pragma once
// The scene's touch control of the player car: the input locks and finger flag other parts
// read and set.
#include "platform/object/World.h"

namespace dino {

class UserControlManager : public Behaviour {
 public:
  bool isLockJump = false;
  bool isLockMove = false;
  bool isFingerDown = false;

  // The scene's instance, or nullptr (read as "no finger down, input locked").
  static UserControlManager* Instance();
  void SetInputLocked(bool locked);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

struct UserControlManagerStatics {
  Ref<UserControlManager> instance;
};

}  // namespace dino
