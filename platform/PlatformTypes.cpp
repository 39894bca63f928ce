#include "platform/PlatformTypes.h"

#include "platform/object/World.h"
#include "platform/physics/PhysicsTypes.h"

namespace dino {

void RegisterPlatformTypes(World& world) {
  world.Types().Register<Transform>("Transform");
  RegisterPhysicsTypes(world);
}

}  // namespace dino
