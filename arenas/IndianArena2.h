#pragma once
// Indian arena 2: a rope bridge that breaks during the round. Its weights drop one by one
// and breakTime seconds after the gates start the round the rope snaps and the bridge
// gives way. Two cannons take turns: while fewer than maxObstacleNum counted obstacles are
// in play, one waits 10 s, recoils and 0.8 s later fires a wooden ball. The cars sink into
// place out of their gates.
#include <memory>
#include <vector>

#include "arenas/MatchArena.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

class IndianArena2 : public MatchArena {
 public:
  std::vector<Ref<GameObject>> ropeBalls;  // the weights on the rope, in falling order
  std::vector<Ref<HingeJoint2D>> breakJoints;  // what holds the bridge up
  float breakTime = 8;  // seconds from the round's start to the snap
  float fireForce = 1;
  std::shared_ptr<Prefab> ballPre;  // the wooden ball
  std::vector<Ref<GameObject>> gunsDir;  // the muzzles
  std::vector<Ref<SkeletonAnimation>> gunAnims;  // the cannons, one per muzzle
  Ref<GameObject> ropeAudioManage;  // the rope's sound object, gone when the rope snaps

  static constexpr float kAim = 10;    // seconds before a cannon's recoil
  static constexpr float kRecoil = 0.8f;  // from the recoil to the ball
  static constexpr const char* kRopeBreak = "RopeBreakSequence";

  static void Describe(Fields<IndianArena2>& f) {
    f.Inherit<MatchArena>()
        .Add("ropeBalls", &IndianArena2::ropeBalls)
        .Add("breakJoints", &IndianArena2::breakJoints)
        .Add("breakTime", &IndianArena2::breakTime)
        .Add("fireForce", &IndianArena2::fireForce)
        .Add("ballPre", &IndianArena2::ballPre)
        .Add("gunsDir", &IndianArena2::gunsDir)
        .Add("gunAnims", &IndianArena2::gunAnims)
        .Add("ropeAudioManage", &IndianArena2::ropeAudioManage);
  }

  void OnDisable() override { StopAllRoutines(); }

 protected:
  bool GatesMoveUp() const override { return false; }
  void StartHazards() override;
  void StopHazards() override { StopAllRoutines(); }
  const std::vector<Ref<GameObject>>& SpawnPoints() const override { return gunsDir; }
  Routine WindUp() override;
  void SpawnObstacle() override;

 private:
  Routine RopeBreakSequence();
};

}  // namespace dino
