#pragma once
// The festive gate of the red-packet arena. While its round runs it looks around twice a
// second; when cars crowd it (more than one collider on the "Car" layer within 2 units) and
// its cool-down has passed, it swings open with a sound and, after a delay, lets out five
// to seven red-packet bubbles around a point, one after another. A release under way runs
// on after the watch stops; one that starts after a car is out lets nothing out.
#include <memory>

#include <glm/vec2.hpp>

#include "match/PropTypes.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

class RedPacketGate : public Behaviour {
 public:
  Ref<SkeletonAnimation> skel_gate;
  Ref<SkeletonAnimation> skel_light;
  std::shared_ptr<Prefab> redPacket;  // a bubble with a PropCell
  Ref<GameObject> propBase;           // parent of the bubbles
  float CD = 0;                       // seconds between two openings
  float startDelay = 0;               // from an opening to the first bubble
  glm::vec2 createPositionCentre{0, 0};  // local to propBase
  float createOffset = 0;                // half-width of the spread
  glm::vec2 speedRange{0, 0};
  float createInterval = 0;
  float lastOpenTime = 0;

  static constexpr float kLookEvery = 0.5f;
  static constexpr float kNearRadius = 2;
  static constexpr float kGrowTime = 1;
  static constexpr float kBubbleScale = 1.5f;

  static void Describe(Fields<RedPacketGate>& f);

  void StartGateWatch();
  void StopGateWatch();
  bool IsWatching() const { return IsRoutineRunning("WatchGate"); }
  // Handed to the bubbles; the red packet flies off by itself.
  void OnPacketTaken(PropType, GameObject*) {}
  bool CarsNear() const;

 private:
  Routine WatchGate();
  Routine ReleasePackets();
  void Open();
  void ReleaseOne();
};

}  // namespace dino
