#include "match/UserControlManager.h"

namespace dino {

UserControlManager* UserControlManager::Instance() {
  World* w = World::Current();
  return w ? w->Statics<UserControlManagerStatics>().instance.Get() : nullptr;
}

void UserControlManager::SetInputLocked(bool locked) {
  isLockJump = locked;
  isLockMove = locked;
}

void UserControlManager::Awake() {
  auto& slot = world().Statics<UserControlManagerStatics>().instance;
  if (!slot) slot = this;
}

// Locked from the moment it is enabled until a car's release unlocks it.
void UserControlManager::OnEnable() { SetInputLocked(true); }

void UserControlManager::OnDestroy() { world().Statics<UserControlManagerStatics>().instance.Reset(); }

}  // namespace dino
