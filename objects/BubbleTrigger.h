#pragma once
// Bursts a scenery bubble when a car touches it: the template keeps the frame animator
// off, and enabling it plays "BubbleBreak"; the bubble goes once that has played.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/FrameAnimator.h"

namespace dino {

class BubbleTrigger : public Behaviour {
 public:
  Ref<FrameAnimator> animator;  // the object's own, taken at Start

  static void Describe(Fields<BubbleTrigger>&) {}

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace dino
