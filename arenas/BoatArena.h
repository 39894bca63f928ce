#pragma once
// The boat match arenas 1 and 2: two cannons with skeletal animations fire life belts into
// the arena through the capped obstacle loop. Each shot winds up with the cannon's "1"
// animation and the shot follows 0.8 s later. Arena 2's cannons stand on a boat that is
// levelled when the arena is reset; arena 1 starts the world's music.
#include <memory>
#include <vector>

#include "arenas/MatchArena.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

// Queues the non-looping shot animation on track 0 of the cannon at `index`; a missing
// cannon is logged and the shot goes ahead without it.
void QueueGunAnimation(const std::vector<Ref<SkeletonAnimation>>& guns, int index, const char* name,
                       const std::string& where);

class BoatArena : public MatchArena {
 public:
  std::vector<Ref<SkeletonAnimation>> gunAnims;  // one per muzzle, same order
  float fireForce = 0;
  std::shared_ptr<Prefab> ballPre;  // the life belt: tagged "Obstacle", with an ObstacleBallCheck

  static constexpr float kFirstWait = 10;
  static constexpr float kWindUp = 0.8f;  // from the cannon's kick to the belt leaving it
  static constexpr float kShotGap = 15;

  static void Describe(Fields<BoatArena>& f) {
    f.Inherit<MatchArena>()
        .Add("gunAnims", &BoatArena::gunAnims)
        .Add("fireForce", &BoatArena::fireForce)
        .Add("ballPre", &BoatArena::ballPre);
  }

  void ResetArena() override { spawnIndex = 0; }
  void OnDisable() override { StopAllRoutines(); }

 protected:
  void StartHazards() override { StartObstacleLoop(kFirstWait, kShotGap); }
  void StopHazards() override { StopObstacleLoop(); }
  Routine WindUp() override;
  void SpawnObstacle() override;
};

class BoatArena1 : public BoatArena {
 public:
  std::vector<Ref<GameObject>> gunInitObjs;  // the muzzles: world place and up axis of each shot

  static void Describe(Fields<BoatArena1>& f) { f.Inherit<BoatArena>().Add("gunInitObjs", &BoatArena1::gunInitObjs); }

  Routine OpenArena(int index) override;

 protected:
  const std::vector<Ref<GameObject>>& SpawnPoints() const override { return gunInitObjs; }
};

class BoatArena2 : public BoatArena {
 public:
  std::vector<Ref<GameObject>> gunDirs;  // the muzzles
  Ref<GameObject> boatBase;              // the boat the cannons stand on
  Ref<GameObject> boat2;                 // its second part

  static void Describe(Fields<BoatArena2>& f) {
    f.Inherit<BoatArena>()
        .Add("gunDirs", &BoatArena2::gunDirs)
        .Add("boatBase", &BoatArena2::boatBase)
        .Add("boat2", &BoatArena2::boat2);
  }

  // Both boat parts level again, then the first cannon is next.
  void ResetArena() override;

 protected:
  const std::vector<Ref<GameObject>>& SpawnPoints() const override { return gunDirs; }
};

}  // namespace dino
