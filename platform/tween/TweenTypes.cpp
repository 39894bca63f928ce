/*
 * Registers both tween components under their type names and installs the tween system, which
 * InstallTweens creates only if absent.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/object/World.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenSystem.h"

namespace dino {

void RegisterTweenTypes(World& world) {
  world.Types().Register<TweenPath>("TweenPath");
  world.Types().Register<TweenRunner>("TweenRunner");
  InstallTweens(world);
}

}  // namespace dino
