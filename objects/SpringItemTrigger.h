#pragma once
// A festival decoration a car sets off by touching it: a pair of hanging scrolls that unroll
// (once, for good), a row of fireworks that go off one by one, or a bell that rings. Bell
// and fireworks are re-armed by a touch that comes after their cool-down; that touch plays
// nothing, the next one does.
#include <string>
#include <vector>

#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

DINO_ENUM(SpringItemType, SpringScroll, Fireworks, Bell)

class SpringItemTrigger : public Behaviour {
 public:
  SpringItemType type = SpringItemType::SpringScroll;
  Ref<SkeletonAnimation> skel_lightL;  // the two scrolls
  Ref<SkeletonAnimation> skel_lightR;
  std::vector<Ref<GameObject>> piecesParticles;  // switched on as the scrolls unroll
  std::string dropAnimationName;                 // the scrolls unrolling
  std::string loopAnimationName;                 // the unrolled scrolls, looped
  std::vector<Ref<SkeletonAnimation>> fireworks;  // in firing order
  float fireInterval = 1;
  float fireworkCD = 0;
  float bellAudioCD = 0;
  float bellTime = 0;
  float fireworkTime = 0;
  bool triggered = false;

  static void Describe(Fields<SpringItemTrigger>& f) {
    // "type" names the component in data files, so the kind goes by "itemType" there.
    f.Add("itemType", &SpringItemTrigger::type)
        .Add("skel_lightL", &SpringItemTrigger::skel_lightL)
        .Add("skel_lightR", &SpringItemTrigger::skel_lightR)
        .Add("piecesParticles", &SpringItemTrigger::piecesParticles)
        .Add("dropAnimationName", &SpringItemTrigger::dropAnimationName)
        .Add("loopAnimationName", &SpringItemTrigger::loopAnimationName)
        .Add("fireworks", &SpringItemTrigger::fireworks)
        .Add("fireInterval", &SpringItemTrigger::fireInterval)
        .Add("fireworkCD", &SpringItemTrigger::fireworkCD)
        .Add("bellAudioCD", &SpringItemTrigger::bellAudioCD);
  }

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  void SetOff();
  void Unroll();
  Routine FireworkSequence();
  float Now() const { return static_cast<float>(world().time().time); }
};

}  // namespace dino
