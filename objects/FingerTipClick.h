#pragma once
// The tutorial's tap hint: a finger with a touch point and rings. Pops in when shown,
// fades out and removes itself when hidden.
#include <vector>

#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class Renderer;

class FingerTipClick : public Behaviour {
 public:
  Ref<GameObject> finger;       // has a scale tween
  Ref<GameObject> fingerPoint;  // has a scale and an alpha tween
  Ref<GameObject> circular1;    // has a scale and an alpha tween
  Ref<GameObject> circular2;    // not animated here
  std::vector<Ref<Renderer>> sprites;  // every picture of the hint, collected when it fades out

  static void Describe(Fields<FingerTipClick>& f);

  void Awake() override;

  void ShowHint(bool show);

 private:
  Routine PopSteps();
};

}  // namespace dino
