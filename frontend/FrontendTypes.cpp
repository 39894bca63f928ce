#include "frontend/FrontendTypes.h"

#include "platform/object/World.h"

namespace dino {

void RegisterFrontendTypes(World& world) {
  [[maybe_unused]] auto& t = world.Types();
}

}  // namespace dino
