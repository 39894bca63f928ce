#pragma once
// Arena scripts under test: a world on the shipped templates and scenes with the match's car
// and prop parents, the shared obstacle count at 0 and the round not over; one arena from its
// template at the origin, set up as the match sets it up; the obstacles it has fired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/App.h"
#include "core/MgrData.h"
#include "match/FightSceneManager.h"
#include "match/PropManager.h"
#include "platform/data/Prefab.h"
#include "support/TestWorld.h"

namespace dino::test {

inline WorldOptions ShippedSceneOptions() {
  auto o = TestWorld::DefaultOptions();
  o.sceneFolder = std::string(DINO_ASSET_DIR) + "/Scenes";
  return o;
}

class ArenaTest : public ::testing::Test {
 protected:
  ArenaTest() : world(ShippedSceneOptions()) {
    FightSceneManager::SetStageOver(false);
    data = App::GetData();
    data->obstacleNum = 0;
    carBase = world.CreateGameObject("CarBase");
    propBase = world.CreateGameObject("PropBase");
  }
  ~ArenaTest() override { FightSceneManager::SetStageOver(false); }

  // The arena script of type T on a copy of the template, its prop waves (if it has them)
  // rising into propBase; nullptr, with a failure, when the template or the script is missing.
  template <class T>
  T* SetUpArena(const std::string& templatePath, bool teach = false) {
    auto prefab = world.Assets().Load<Prefab>(templatePath);
    if (!prefab) {
      ADD_FAILURE() << "no template " << templatePath;
      return nullptr;
    }
    GameObject* o = world.Instantiate(*prefab);
    T* arena = o ? o->GetComponent<T>() : nullptr;
    if (!arena) {
      ADD_FAILURE() << templatePath << " holds no arena script of the type asked for";
      return nullptr;
    }
    if (auto* props = o->GetComponent<PropManager>()) props->propBase = propBase;
    arena->SetupArena(carBase, propBase, [](const std::string&) {}, teach);
    return arena;
  }

  // The obstacles under propBase that are not on their way out.
  std::vector<GameObject*> Obstacles() const {
    std::vector<GameObject*> out;
    for (Transform* t : propBase->transform().children())
      if (t->gameObject().CompareTag("Obstacle") && !t->gameObject().IsDestroying()) out.push_back(&t->gameObject());
    return out;
  }

  TestWorld world;
  MgrData* data = nullptr;
  GameObject* carBase = nullptr;
  GameObject* propBase = nullptr;
};

}  // namespace dino::test
