#pragma once
// The space stage that laser guns cut apart on the arena's command: Activate turns the
// guns; the end of their turn (bound in the scene to RotateCallBack) switches the lasers
// on; the end of the laser display (bound to LaserCallBack) hides the intact stage, shows
// the broken one and lets its pieces fall, one every physics step.
#include <vector>

#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/ui/UITweener.h"

namespace dino {

class BreakStage : public Behaviour {
 public:
  std::vector<Ref<TweenRotation>> gunsRotates;  // the guns' turn toward the stage
  std::vector<Ref<GameObject>> lasers;
  std::vector<Ref<GameObject>> hideParts;  // the intact stage
  Ref<Transform> breakBase;                // parent of the pieces

  static void Describe(Fields<BreakStage>& f);

  void Activate();
  void RotateCallBack();
  void LaserCallBack();

  bool IsBroken() const { return broken_; }

 private:
  bool broken_ = false;
};

}  // namespace dino
