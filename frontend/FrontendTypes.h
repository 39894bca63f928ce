#pragma once
namespace dino {
class World;
// Registers the component types of frontend/ (menus, pages and outreach).
void RegisterFrontendTypes(World& world);
}  // namespace dino
