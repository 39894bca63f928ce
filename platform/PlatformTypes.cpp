/*
 * Sets up a world's platform layer in one call, adding PlatformServices only when the world has
 * none, so one added earlier keeps its place.
 */
#include "platform/PlatformTypes.h"

#include "platform/audio/AudioSystem.h"
#include "platform/input/InputTypes.h"
#include "platform/object/World.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/skeleton/SkeletonTypes.h"
#include "platform/services/PlatformServices.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UITypes.h"

namespace dino {

void RegisterPlatformTypes(World& world) {
  world.Types().Register<Transform>("Transform");
  // Systems run their phases in the order they are added here.
  if (!world.GetSystem<PlatformServices>()) world.AddSystem<PlatformServices>(world);
  // Reordering these calls can change which system acts first within a phase.
  RegisterInputTypes(world);
  RegisterPhysicsTypes(world);
  InstallAudio(world);
  RegisterTweenTypes(world);
  RegisterRenderTypes(world);
  RegisterSkeletonTypes(world);
  RegisterUITypes(world);
}

}  // namespace dino
