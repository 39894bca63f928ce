#pragma once
// A feather tuft beside the track: a car leaving its trigger outwards (left for a left tuft,
// right for a right one) sets the feathers swinging, unless a swing is still under way.
#include <vector>

#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/ui/UITweener.h"

namespace dino {

class FeatherMove : public Behaviour {
 public:
  bool isLeft = false;
  std::vector<Ref<TweenRotation>> tweens;

  static void Describe(Fields<FeatherMove>& f) { f.Add("isLeft", &FeatherMove::isLeft).Add("tweens", &FeatherMove::tweens); }

  void OnTriggerExit2D(Collider2D* other) override;
  void PlayFeathers();
};

}  // namespace dino
