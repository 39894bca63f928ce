/*
 * Plays the bound alpha and scale tweens forward together, with Play and Hide registered by name
 * so that bindings in the data can reach them.
 */
#include "objects/AirEffect.h"

#include "core/GlobalFuncManager.h"

namespace dino {

void AirEffect::Describe(Fields<AirEffect>& f) {
  f.Add("tweenAlphas", &AirEffect::tweenAlphas)
      .Add("tweenScales", &AirEffect::tweenScales)
      .Method("Play", &AirEffect::Play)
      .Method("Hide", &AirEffect::Hide);
}

// Does not itself reactivate an object that Hide has switched off.
void AirEffect::Play() {
  for (auto& t : tweenAlphas) GlobalFuncManager::PlayTweenForward(t.Get());
  for (auto& t : tweenScales) GlobalFuncManager::PlayTweenForward(t.Get());
}

void AirEffect::Hide() { gameObject().SetActive(false); }

}  // namespace dino
