#pragma once
namespace dino {
class World;
// Registers the component types of core/ (app root, managers, scene services).
void RegisterCoreTypes(World& world);
}  // namespace dino
