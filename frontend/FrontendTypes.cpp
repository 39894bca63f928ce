#include "frontend/FrontendTypes.h"

#include "frontend/NumLockView.h"
#include "frontend/SceneAnalytics.h"
#include "platform/object/World.h"

namespace dino {

void RegisterFrontendTypes(World& world) {
  auto& t = world.Types();
  t.Register<NumLockView>("NumLockView");
  t.Register<SceneAnalytics>("SceneAnalytics");
}

}  // namespace dino
