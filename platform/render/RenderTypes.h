#pragma once
namespace dino {
class World;
// Registers the drawing components and installs the RenderSystem (every world has one;
// it makes no device until something needs it).
void RegisterRenderTypes(World& world);
}  // namespace dino
