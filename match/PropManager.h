#pragma once
// The prop waves of one match arena (on the arena's panel object). While spawning is on,
// each wave places `num` bubbles at random points of a rectangle under the prop root, one
// every 0.5 s in random order, each with its own drift speed; a wave holds four coins and
// one hazard (or six gold pieces), the rest are empty. It also carries out what a taken
// hazard does: a stone from above the screen, snowballs at fixed points, an ice cage that
// freezes the car for 3 s.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "match/PropTypes.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"

namespace dino {

class PropManager : public Behaviour {
 public:
  bool useGoldType = false;
  Ref<GameObject> propBase;
  glm::vec2 min{0, 0};  // spawn rectangle, local to propBase
  glm::vec2 max{0, 0};
  glm::vec2 speedRange{0, 0};
  int num = 0;
  float startDelay = 0;
  float gap = 0;  // from the last bubble of a wave to the next wave
  std::vector<glm::vec2> SnowEffectPos;  // world points
  std::vector<PropSpawn> spawnPlan;
  std::vector<PropType> waveKinds;
  std::shared_ptr<Prefab> snowBallPre;
  std::shared_ptr<Prefab> stonePre;
  std::shared_ptr<Prefab> propPre;
  std::shared_ptr<Prefab> icePre;

  static constexpr float kBubbleGap = 0.5f;  // between the bubbles of a wave
  static constexpr float kThawTime = 3;
  static constexpr float kStoneHeight = 20;  // above the screen's top

  static void Describe(Fields<PropManager>& f);

  // Stops the waves; with on, starts them anew from the start delay.
  void SetSpawning(bool on);
  void OnPropTaken(PropType kind, GameObject* car);

  void BuildWaveKinds();
  void BuildSpawnPlan();
  static PropType RandomHazard(Random& random);
  bool IsSpawning() const { return IsRoutineRunning("SpawnWaves"); }

 private:
  Routine SpawnWaves();
  Routine UnfreezeLater(FreezeRecord record);
  void SpawnBubble(const PropSpawn& spawn);
  void DropStone();
  void DropSnowBalls();
  void Freeze(GameObject* car);
  Transform* Base(const char* what);
};

}  // namespace dino
