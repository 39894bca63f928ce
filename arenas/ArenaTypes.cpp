#include "arenas/ArenaTypes.h"

#include "platform/object/World.h"

namespace dino {

void RegisterArenaTypes(World& world) {
  [[maybe_unused]] auto& t = world.Types();
}

}  // namespace dino
