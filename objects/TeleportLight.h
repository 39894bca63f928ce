#pragma once
// The gate's beam: replays its own tweens from the start each time the gate shows it.
#include <vector>

#include "platform/object/World.h"
#include "platform/ui/UITweener.h"

namespace dino {

class TeleportLight : public Behaviour {
 public:
  std::vector<Ref<UITweener>> lightTweens;

  static void Describe(Fields<TeleportLight>& f) { f.Add("lightTweens", &TeleportLight::lightTweens); }

  void OnEnable() override;
};

}  // namespace dino
