#pragma once
namespace dino {
class World;
// Registers the component types of match/ (cars, drivers, control, match flow).
void RegisterMatchTypes(World& world);
}  // namespace dino
