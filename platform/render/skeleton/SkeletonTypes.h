#pragma once

namespace dino {

class World;

// The skeleton loader (".skel.json" as SkeletonData) and the SkeletonAnimation component.
void RegisterSkeletonTypes(World& world);

}  // namespace dino
