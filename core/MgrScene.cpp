/*
 * Hands the scene's manager to App as soon as it wakes.
 */
#include "core/MgrScene.h"

#include "core/App.h"

namespace dino {

void MgrScene::Awake() { App::SetScene(this); }

}  // namespace dino
