#include "platform/PlatformTypes.h"

#include "platform/object/World.h"
#include "platform/services/PlatformServices.h"

namespace dino {

void RegisterPlatformTypes(World& world) {
  world.Types().Register<Transform>("Transform");
  if (!world.GetSystem<PlatformServices>()) world.AddSystem<PlatformServices>(world);
}

}  // namespace dino
