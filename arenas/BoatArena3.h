#pragma once
// Boat arena 3: the fight is on a rocking boat. Two counted cannons fire life belts through
// the capped obstacle loop; four side cannons fire uncounted balls, one at a time from a
// cannon picked at random, and every side shot rocks the boat for a second: the cannons on
// one side tip it one way, those on the other side the other way.
#include <memory>
#include <vector>

#include "arenas/MatchArena.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

class BoatArena3 : public MatchArena {
 public:
  Ref<GameObject> boatBase;                       // the rocking boat, with a rigid body
  std::vector<Ref<SkeletonAnimation>> gunAnims1;  // the two counted cannons
  std::vector<Ref<GameObject>> gunsPos1;          // and their muzzles
  std::vector<Ref<SkeletonAnimation>> gunAnims2;  // the four side cannons
  std::vector<Ref<GameObject>> gunsPos2;          // and their muzzles
  float fireForce = 0;
  int rotateRecoil = 0;  // torque on the boat each physics step of a rocking
  std::shared_ptr<Prefab> ballPre1;  // the life belt
  std::shared_ptr<Prefab> ballPre2;  // the side cannons' ball
  int sideGunIndex = 0;              // the side cannon that fires next, 0 to 3

  static constexpr int kSideGuns = 4;
  static constexpr float kFirstWait = 10;
  static constexpr float kSideFirstWait = 8;
  static constexpr float kWindUp = 0.8f;
  static constexpr float kShotGap = 15;
  static constexpr float kRockTime = 1;
  static constexpr const char* kSideCannonLoop = "SideCannonLoop";
  static constexpr const char* kBoatRecoil = "BoatRecoil";

  static void Describe(Fields<BoatArena3>& f) {
    f.Inherit<MatchArena>()
        .Add("boatBase", &BoatArena3::boatBase)
        .Add("gunAnims1", &BoatArena3::gunAnims1)
        .Add("gunsPos1", &BoatArena3::gunsPos1)
        .Add("gunAnims2", &BoatArena3::gunAnims2)
        .Add("gunsPos2", &BoatArena3::gunsPos2)
        .Add("fireForce", &BoatArena3::fireForce)
        .Add("rotateRecoil", &BoatArena3::rotateRecoil)
        .Add("ballPre1", &BoatArena3::ballPre1)
        .Add("ballPre2", &BoatArena3::ballPre2);
  }

  // The boat level, the first counted cannon next, a random side cannon first.
  void ResetArena() override;
  void OnDisable() override { StopAllRoutines(); }

  void SpawnObstacle(bool firstGroup);

 protected:
  void StartHazards() override;
  void StopHazards() override;
  const std::vector<Ref<GameObject>>& SpawnPoints() const override { return gunsPos1; }
  Routine WindUp() override;
  void SpawnObstacle() override { SpawnObstacle(true); }

 private:
  Routine SideCannonLoop();
  Routine BoatRecoil();
  void FireSideBall();
  int RandomSideGun();
  std::string Where() const;
};

}  // namespace dino
