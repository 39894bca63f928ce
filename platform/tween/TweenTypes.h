#pragma once
namespace dino {
class World;
// Registers the tween components and adds the tween system.
void RegisterTweenTypes(World& world);
}  // namespace dino
