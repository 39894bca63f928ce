#pragma once
// Indian arena 1: two cannons swing to and fro; in turn, while fewer than maxObstacleNum
// counted obstacles are in play, one swings for 3.0 to 5.9 s, stops where it is and fires a
// wooden ball along its barrel, the first 5 s after the gates start the round and then at
// least 15 s apart. Two groups of feather tufts swing beside the track.
#include <memory>
#include <vector>

#include "arenas/MatchArena.h"
#include "platform/ui/UITweener.h"

namespace dino {

class IndianArena1 : public MatchArena {
 public:
  std::vector<Ref<TweenRotation>> gunTweenRotat;  // each swings its cannon, whose object is the muzzle
  float fireForce = 1;
  std::shared_ptr<Prefab> ballPre;  // the wooden ball
  std::vector<Ref<TweenRotation>> freatherGroup1;
  std::vector<Ref<TweenRotation>> freatherGroup2;

  static constexpr float kFirstWait = 5;
  static constexpr float kShotGap = 15;
  // The swing lasts a whole number of tenths of a second from this range (upper end excluded).
  static constexpr int kSwingTenthsFrom = 30;
  static constexpr int kSwingTenthsTo = 60;

  static void Describe(Fields<IndianArena1>& f) {
    f.Inherit<MatchArena>()
        .Add("gunTweenRotat", &IndianArena1::gunTweenRotat)
        .Add("fireForce", &IndianArena1::fireForce)
        .Add("ballPre", &IndianArena1::ballPre)
        .Add("freatherGroup1", &IndianArena1::freatherGroup1)
        .Add("freatherGroup2", &IndianArena1::freatherGroup2)
        .Method("PlayFeathers", &IndianArena1::PlayFeathers);
  }

  Routine OpenArena(int index) override;
  // Cannons upright with their swings at the start; feathers still and upright.
  void ResetArena() override;
  // Group 0 the first group, any other the second; only between swings.
  void PlayFeathers(int group);

 protected:
  void StartHazards() override { StartObstacleLoop(kFirstWait, kShotGap); }
  void StopHazards() override { StopObstacleLoop(); }
  const std::vector<Ref<GameObject>>& SpawnPoints() const override;
  Routine WindUp() override;
  void SpawnObstacle() override;

 private:
  mutable std::vector<Ref<GameObject>> guns_;  // the cannons' objects, read from their tweens
};

}  // namespace dino
