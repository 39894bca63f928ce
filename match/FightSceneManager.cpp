#include "match/FightSceneManager.h"

namespace dino {

bool FightSceneManager::isStageOver() {
  World* w = World::Current();
  return w && w->Statics<FightSceneStatics>().isStageOver;
}

void FightSceneManager::SetStageOver(bool over) {
  if (World* w = World::Current()) w->Statics<FightSceneStatics>().isStageOver = over;
}

}  // namespace dino
