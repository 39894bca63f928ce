#pragma once
namespace dino {
class World;
// Registers every component type of the game folders with the world.
void RegisterGameTypes(World& world);
}  // namespace dino
