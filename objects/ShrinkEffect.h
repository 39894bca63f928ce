#pragma once
// A car's pickup cheer: one alpha and one scale tween, replayed from the start. The
// template binds the scale tween's end to Hide, so the car knows the cheer is over.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/ui/UITweener.h"

namespace dino {

class ShrinkEffect : public Behaviour {
 public:
  Ref<TweenAlpha> tweenAlpha;
  Ref<TweenScale> tweenScale;

  static void Describe(Fields<ShrinkEffect>& f);

  void Play();
  // Deactivates the effect's object.
  void Hide();
};

}  // namespace dino
