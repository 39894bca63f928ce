#include "arenas/ArenaTypes.h"

#include "arenas/SideGateArena.h"
#include "platform/object/World.h"

namespace dino {

void RegisterArenaTypes(World& world) {
  auto& t = world.Types();
  t.Register<SideGateArena>("SideGateArena");
}

}  // namespace dino
