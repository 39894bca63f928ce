/*
 * Fills the world's type table with the arena components, pairing each class with a name string.
 * The whole effect is on the table of the world passed in, so each new world needs its own call.
 */
#include "arenas/ArenaTypes.h"

#include "arenas/BoatArena.h"
#include "arenas/BoatArena3.h"
#include "arenas/BoatArenaTeach.h"
#include "arenas/IceMountainArena.h"
#include "arenas/IceMountainArenaTeach.h"
#include "arenas/IndianArena1.h"
#include "arenas/IndianArena2.h"
#include "arenas/IndianArena3.h"
#include "arenas/IndianArenaTeach.h"
#include "arenas/MatchArena.h"
#include "arenas/SpringArena.h"
#include "arenas/SpringArenaTeach.h"
#include "arenas/SpaceArena.h"
#include "arenas/SpaceArenaTeach.h"
#include "arenas/SeabedArena1.h"
#include "arenas/SeabedArena2.h"
#include "arenas/SeabedArena3.h"
#include "arenas/SeabedArenaTeach.h"
#include "arenas/TeachArena.h"
#include "platform/object/World.h"

namespace dino {

// The compiler does not tie a string to its class, so after renaming a class or copying a line
// both halves must be checked by hand. A new arena needs its header above and a line here.
void RegisterArenaTypes(World& world) {
  auto& t = world.Types();
  t.Register<MatchArena>("MatchArena");
  t.Register<TeachArena>("TeachArena");
  t.Register<IceMountainArena1>("IceMountainArena1");
  t.Register<IceMountainArena2>("IceMountainArena2");
  t.Register<IceMountainArena3>("IceMountainArena3");
  t.Register<IceMountainArenaTeach>("IceMountainArenaTeach");
  // BoatArena, the base that arenas 1 and 2 share, has no entry of its own; its fields reach them
  // through Inherit in their Describe. BoatArena3 builds on MatchArena directly.
  t.Register<BoatArena1>("BoatArena1");
  t.Register<BoatArena2>("BoatArena2");
  t.Register<BoatArena3>("BoatArena3");
  t.Register<BoatArenaTeach>("BoatArenaTeach");
  t.Register<SpringArena1>("SpringArena1");
  t.Register<SpringArena2>("SpringArena2");
  t.Register<SpringArena3>("SpringArena3");
  t.Register<SpringArenaTeach>("SpringArenaTeach");
  t.Register<IndianArena1>("IndianArena1");
  t.Register<IndianArena2>("IndianArena2");
  t.Register<IndianArena3>("IndianArena3");
  t.Register<IndianArenaTeach>("IndianArenaTeach");
  t.Register<SpaceArena1>("SpaceArena1");
  t.Register<SpaceArena2>("SpaceArena2");
  t.Register<SpaceArena3>("SpaceArena3");
  t.Register<SpaceArenaTeach>("SpaceArenaTeach");
  t.Register<SeabedArena1>("SeabedArena1");
  t.Register<SeabedArena2>("SeabedArena2");
  t.Register<SeabedArena3>("SeabedArena3");
  t.Register<SeabedArenaTeach>("SeabedArenaTeach");
}

}  // namespace dino
