#pragma once
namespace dino {
class World;
// Registers the UI widgets and components and adds the UI event system.
void RegisterUITypes(World& world);
}  // namespace dino
