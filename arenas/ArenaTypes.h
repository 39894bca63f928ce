#pragma once
namespace dino {
class World;
// Registers the component types of arenas/ (the arena scripts of the worlds).
void RegisterArenaTypes(World& world);
}  // namespace dino
