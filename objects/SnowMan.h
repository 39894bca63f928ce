#pragma once
// The snowman figure: it only points at its skeletal animation; the tutorial arena's script
// drives it.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

class SnowMan : public Behaviour {
 public:
  Ref<SkeletonAnimation> skeletonAnimation;

  static void Describe(Fields<SnowMan>& f) { f.Add("skeletonAnimation", &SnowMan::skeletonAnimation); }
};

}  // namespace dino
