#include "objects/ObjectTypes.h"

#include "platform/object/World.h"

namespace dino {

void RegisterObjectTypes(World& world) {
  [[maybe_unused]] auto& t = world.Types();
}

}  // namespace dino
