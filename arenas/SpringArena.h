#pragma once
// The spring-festival arenas. Every one starts the level music and ambience when it opens.
//   SpringArena1: a firecracker string a car sets off; when its last cracker has burst a
//                 balloon pops.
//   SpringArena2: a red-packet gate that lets out red-packet bubbles while the round runs.
//   SpringArena3: two cannons that fire spring balls (the capped obstacle loop), and a
//                 firecracker string with its balloon as in arena 1.
#include <memory>
#include <vector>

#include "arenas/MatchArena.h"
#include "match/RedPacketGate.h"
#include "objects/Firecracker.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

// What arenas 1 and 3 share: the balloon that pops when the firecracker string has burnt.
class SpringBalloonArena : public MatchArena {
 public:
  Ref<Firecracker> m_fireCracker;
  Ref<SkeletonAnimation> skel_balloon;  // its object's first child shows when it pops

  Routine OpenArena(int index) override;
  void PopBalloon();

 protected:
  template <class T>
  static void DescribeBalloon(Fields<T>& f) {
    f.template Inherit<MatchArena>()
        .Add("m_fireCracker", &T::m_fireCracker)
        .Add("skel_balloon", &T::skel_balloon);
  }
};

class SpringArena1 : public SpringBalloonArena {
 public:
  static void Describe(Fields<SpringArena1>& f) { DescribeBalloon(f); }
};

class SpringArena2 : public MatchArena {
 public:
  Ref<RedPacketGate> m_gate;

  static void Describe(Fields<SpringArena2>& f) { f.Inherit<MatchArena>().Add("m_gate", &SpringArena2::m_gate); }

  Routine OpenArena(int index) override;

 protected:
  void StartHazards() override;
  void StopHazards() override;
};

class SpringArena3 : public SpringBalloonArena {
 public:
  std::vector<Ref<GameObject>> gunInitObjs;      // the muzzles: world position and up axis of a shot
  std::vector<Ref<SkeletonAnimation>> gunAnims;  // one gun per muzzle
  float fireForce = 0;                           // push of a shot, applied once as a force
  std::shared_ptr<Prefab> ballPre;               // tagged "Obstacle", with an ObstacleBallCheck

  static constexpr float kFirstWait = 10;
  static constexpr float kWindUp = 0.8f;  // the gun's recoil before the ball leaves
  static constexpr float kShotGap = 15;

  static void Describe(Fields<SpringArena3>& f) {
    DescribeBalloon(f);
    f.Add("gunInitObjs", &SpringArena3::gunInitObjs)
        .Add("gunAnims", &SpringArena3::gunAnims)
        .Add("fireForce", &SpringArena3::fireForce)
        .Add("ballPre", &SpringArena3::ballPre);
  }

 protected:
  void StartHazards() override { StartObstacleLoop(kFirstWait, kShotGap); }
  void StopHazards() override { StopObstacleLoop(); }
  const std::vector<Ref<GameObject>>& SpawnPoints() const override { return gunInitObjs; }
  Routine WindUp() override;
  void SpawnObstacle() override;
};

}  // namespace dino
