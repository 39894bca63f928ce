/*
 * Registers nothing; the world passed in is left as it was.
 */
#include "core/GameTypes.h"

#include "platform/object/World.h"

namespace dino {

void RegisterGameTypes(World& world) { (void)world; }

}  // namespace dino
