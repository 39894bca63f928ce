/*
 * Passes the world to each folder's own registration function in turn: core, match, objects,
 * arenas and finally frontend.
 */
#include "game/GameTypes.h"

#include "arenas/ArenaTypes.h"
#include "core/CoreTypes.h"
#include "frontend/FrontendTypes.h"
#include "match/MatchTypes.h"
#include "objects/ObjectTypes.h"

namespace dino {

void RegisterGameTypes(World& world) {
  RegisterCoreTypes(world);
  RegisterMatchTypes(world);
  RegisterObjectTypes(world);
  RegisterArenaTypes(world);
  RegisterFrontendTypes(world);
}

}  // namespace dino
