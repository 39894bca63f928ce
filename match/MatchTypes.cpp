#include "match/MatchTypes.h"

#include "match/DinosaurControl.h"
#include "match/FightSceneManager.h"
#include "match/UserControlManager.h"
#include "platform/object/World.h"

namespace dino {

void RegisterMatchTypes(World& world) {
  auto& t = world.Types();
  t.Register<UserControlManager>("UserControlManager");
  t.Register<FightSceneManager>("FightSceneManager");
  t.Register<DinosaurControl>("DinosaurControl");
}

}  // namespace dino
