#include "platform/PlatformTypes.h"

#include "platform/audio/AudioSystem.h"
#include "platform/object/World.h"
#include "platform/render/skeleton/SkeletonTypes.h"
#include "platform/ui/UITweener.h"

namespace dino {

void RegisterPlatformTypes(World& world) {
  world.Types().Register<Transform>("Transform");
  InstallAudio(world);
  RegisterUITweenTypes(world);
  RegisterSkeletonTypes(world);
}

}  // namespace dino
