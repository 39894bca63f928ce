#pragma once
namespace dino {
class World;
// Registers the input components and adds the input system.
void RegisterInputTypes(World& world);
}  // namespace dino
