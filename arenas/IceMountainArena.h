#pragma once
// The ice-mountain match arenas: big snowballs dropped in at two spawn points in turn, the
// first 10 s after the gates start the round and then at least 15 s apart, while fewer than
// maxObstacleNum counted obstacles are in play. The three arenas are this one script with
// their own settings.
#include <memory>
#include <vector>

#include "arenas/MatchArena.h"

namespace dino {

class IceMountainArena : public MatchArena {
 public:
  std::vector<Ref<GameObject>> snowBallPositions;  // world position and up axis of each drop
  std::shared_ptr<Prefab> snowBallPre;             // tagged "Obstacle", with an ObstacleBallCheck

  static constexpr float kFirstWait = 10;
  static constexpr float kShotGap = 15;
  static constexpr float kPush = 1;  // the unit up direction, as it is

  static void Describe(Fields<IceMountainArena>& f) {
    f.Inherit<MatchArena>()
        .Add("snowBallPositions", &IceMountainArena::snowBallPositions)
        .Add("snowBallPre", &IceMountainArena::snowBallPre);
  }

  Routine OpenArena(int index) override;

 protected:
  void StartHazards() override { StartObstacleLoop(kFirstWait, kShotGap); }
  void StopHazards() override { StopObstacleLoop(); }
  const std::vector<Ref<GameObject>>& SpawnPoints() const override { return snowBallPositions; }
  void SpawnObstacle() override { FireObstacle(snowBallPre, "Obstacle_SnowBall", kPush); }
};

class IceMountainArena1 : public IceMountainArena {
 public:
  static void Describe(Fields<IceMountainArena1>& f) { f.Inherit<IceMountainArena>(); }
};
class IceMountainArena2 : public IceMountainArena {
 public:
  static void Describe(Fields<IceMountainArena2>& f) { f.Inherit<IceMountainArena>(); }
};
class IceMountainArena3 : public IceMountainArena {
 public:
  static void Describe(Fields<IceMountainArena3>& f) { f.Inherit<IceMountainArena>(); }
};

}  // namespace dino
