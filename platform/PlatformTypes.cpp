#include "platform/PlatformTypes.h"

#include "platform/audio/AudioSystem.h"
#include "platform/input/InputTypes.h"
#include "platform/object/World.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UITweener.h"

namespace dino {

void RegisterPlatformTypes(World& world) {
  world.Types().Register<Transform>("Transform");
  InstallAudio(world);
  RegisterInputTypes(world);
  RegisterTweenTypes(world);
  RegisterUITweenTypes(world);
  RegisterRenderTypes(world);
}

}  // namespace dino
