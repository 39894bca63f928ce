/*
 * Registers a SkeletonData loader and the SkeletonAnimation type with a world; the loader keeps a
 * reference to that world, which must outlive it.
 */
#include "platform/render/skeleton/SkeletonTypes.h"

#include "platform/object/World.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/render/skeleton/SkeletonJson.h"

namespace dino {

void RegisterSkeletonTypes(World& world) {
  world.Assets().RegisterLoader<SkeletonData>(
      [&world](const std::string& path) { return SkeletonJson::Load(world.ResourceFolders(), path); });
  world.Types().Register<SkeletonAnimation>("SkeletonAnimation");
}

}  // namespace dino
