#pragma once
// A piece of a broken floor that fades out a while after it is shown.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/ui/UITweener.h"

namespace dino {

class BrokenCellHide : public Behaviour {
 public:
  float delay = 1;  // seconds shown before the fade
  Ref<TweenAlpha> fade;

  static void Describe(Fields<BrokenCellHide>& f) { f.Add("delay", &BrokenCellHide::delay); }

  void OnEnable() override;
  void Start() override;

 private:
  Routine FadeLater();
};

}  // namespace dino
