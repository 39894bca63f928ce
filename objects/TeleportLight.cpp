/*
 * Enabling the object plays its tweens forward, in list order.
 */
#include "objects/TeleportLight.h"

#include "core/GlobalFuncManager.h"

namespace dino {

void TeleportLight::OnEnable() {
  for (auto& tween : lightTweens) GlobalFuncManager::PlayTweenForward(tween.Get());
}

}  // namespace dino
