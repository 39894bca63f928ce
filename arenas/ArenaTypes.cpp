#include "arenas/ArenaTypes.h"

#include "arenas/IceMountainArena.h"
#include "arenas/IceMountainArenaTeach.h"
#include "arenas/MatchArena.h"
#include "arenas/SeabedArena1.h"
#include "arenas/SeabedArena2.h"
#include "arenas/SeabedArena3.h"
#include "arenas/SeabedArenaTeach.h"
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
  t.Register<SeabedArena1>("SeabedArena1");
  t.Register<SeabedArena2>("SeabedArena2");
  t.Register<SeabedArena3>("SeabedArena3");
  t.Register<SeabedArenaTeach>("SeabedArenaTeach");
}

}  // namespace dino
