#include "platform/PlatformTypes.h"

#include "platform/input/InputTypes.h"
#include "platform/object/World.h"
#include "platform/tween/TweenTypes.h"

namespace dino {

void RegisterPlatformTypes(World& world) {
  world.Types().Register<Transform>("Transform");
  RegisterInputTypes(world);
  RegisterTweenTypes(world);
}

}  // namespace dino
