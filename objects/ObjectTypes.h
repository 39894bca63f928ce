#pragma once
namespace dino {
class World;
// Registers the component types of objects/ (level objects, relays and effects).
void RegisterObjectTypes(World& world);
}  // namespace dino
