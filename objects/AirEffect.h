#pragma once
// The tutorial's air puff: several alpha and scale tweens replayed together. The template
// binds the end of its longest tween to Hide, so a puff still showing blocks the next one.
#include <vector>

#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/ui/UITweener.h"

namespace dino {

class AirEffect : public Behaviour {
 public:
  std::vector<Ref<TweenAlpha>> tweenAlphas;
  std::vector<Ref<TweenScale>> tweenScales;

  static void Describe(Fields<AirEffect>& f);

  void Play();
  // Deactivates the puff's object.
  void Hide();
};

}  // namespace dino
