#pragma once

namespace dino {

class World;

// Registers the 2D physics components and installs the physics system with the project's
// settings (layer names, gravity, fixed step). Every world needs it; call once per world.
void RegisterPhysicsTypes(World& world);

}  // namespace dino
