#pragma once
// Emits groups of slowly rising, swaying bubbles for as long as it lives (the clam shells,
// the world menu). Each Activate adds one more emitting loop.
#include <memory>

#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

class BubbleFactory : public Behaviour {
 public:
  int creatNum = 3;                 // bubbles per group
  Ref<SkeletonAnimation> shellAnim;  // optional shell that opens for each bubble
  float delay = 0;                  // before the first group
  float everyInterval = 0.5f;       // between the bubbles of a group
  float groupInterval = 3;          // from one group's start to the next
  float margin = 0.5f;
  float speedH = 0.5f;
  float speedV = 1;
  Ref<GameObject> father;            // optional parent of the bubbles
  std::shared_ptr<Prefab> bubblePre;  // carries a BubbleShake
  // A bubble that never reaches the play area's edge still goes after this long.
  float lifeTime = 60;

  static void Describe(Fields<BubbleFactory>& f);

  void Activate();

 private:
  Routine EmitLoop();
  Routine EmitGroup();
  void EmitOne();
};

}  // namespace dino
