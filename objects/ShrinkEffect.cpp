/*
 * Plays the two tweens together and lets the end of one switch the object off, through methods
 * that data can bind by name.
 */
#include "objects/ShrinkEffect.h"

#include "core/GlobalFuncManager.h"

namespace dino {

// Both methods are exposed by name so that a tween's end event can reach Hide.
void ShrinkEffect::Describe(Fields<ShrinkEffect>& f) {
  f.Add("tweenAlpha", &ShrinkEffect::tweenAlpha)
      .Add("tweenScale", &ShrinkEffect::tweenScale)
      .Method("Play", &ShrinkEffect::Play)
      .Method("Hide", &ShrinkEffect::Hide);
}

void ShrinkEffect::Play() {
  GlobalFuncManager::PlayTweenForward(tweenAlpha.Get());
  GlobalFuncManager::PlayTweenForward(tweenScale.Get());
}

void ShrinkEffect::Hide() { gameObject().SetActive(false); }

}  // namespace dino
