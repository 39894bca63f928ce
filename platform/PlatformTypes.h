#pragma once
namespace dino {
class World;
// Registers the platform layer's component types with the world.
void RegisterPlatformTypes(World& world);
}  // namespace dino
