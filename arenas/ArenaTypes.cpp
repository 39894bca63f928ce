#include "arenas/ArenaTypes.h"

#include "arenas/IceMountainArena.h"
#include "arenas/IceMountainArenaTeach.h"
#include "arenas/MatchArena.h"
#include "arenas/SpringArena.h"
#include "arenas/SpringArenaTeach.h"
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
  t.Register<SpringArena1>("SpringArena1");
  t.Register<SpringArena2>("SpringArena2");
  t.Register<SpringArena3>("SpringArena3");
  t.Register<SpringArenaTeach>("SpringArenaTeach");
}

}  // namespace dino
