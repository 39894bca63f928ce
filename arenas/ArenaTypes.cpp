#include "arenas/ArenaTypes.h"

#include "arenas/IceMountainArena.h"
#include "arenas/IceMountainArenaTeach.h"
#include "arenas/MatchArena.h"
#include "arenas/SpaceArena.h"
#include "arenas/SpaceArenaTeach.h"
#include "arenas/TeachArena.h"
#include "platform/object/World.h"

namespace dino {

void RegisterArenaTypes(World& world) {
  auto& t = world.Types();
  t.Register<MatchArena>("MatchArena");
  t.Register<TeachArena>("TeachArena");
  t.Register<IceMountainArena1>("IceMountainArena1");
  t.Register<IceMountainArena2>("IceMountainArena2");
  t.Register<IceMountainArena3>("IceMountainArena3");
  t.Register<IceMountainArenaTeach>("IceMountainArenaTeach");
  t.Register<SpaceArena1>("SpaceArena1");
  t.Register<SpaceArena2>("SpaceArena2");
  t.Register<SpaceArena3>("SpaceArena3");
  t.Register<SpaceArenaTeach>("SpaceArenaTeach");
}

}  // namespace dino
