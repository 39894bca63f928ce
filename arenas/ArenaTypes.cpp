#include "arenas/ArenaTypes.h"

#include "arenas/IceMountainArena.h"
#include "arenas/IceMountainArenaTeach.h"
#include "arenas/IndianArena1.h"
#include "arenas/IndianArena2.h"
#include "arenas/IndianArena3.h"
#include "arenas/IndianArenaTeach.h"
#include "arenas/MatchArena.h"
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
  t.Register<IndianArena1>("IndianArena1");
  t.Register<IndianArena2>("IndianArena2");
  t.Register<IndianArena3>("IndianArena3");
  t.Register<IndianArenaTeach>("IndianArenaTeach");
}

}  // namespace dino
