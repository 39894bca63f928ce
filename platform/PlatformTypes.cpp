#include "platform/PlatformTypes.h"

#include "platform/object/World.h"
#include "platform/render/RenderTypes.h"

namespace dino {

void RegisterPlatformTypes(World& world) {
  world.Types().Register<Transform>("Transform");
  RegisterRenderTypes(world);
}

}  // namespace dino
