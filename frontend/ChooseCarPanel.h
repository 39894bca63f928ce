#pragma once
// The car menu's panel: the row's scroll values for the menu camera and each car's select
// sound.
#include <optional>

#include "core/GameEnums.h"
#include "frontend/ChooseCamera.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class ChooseCarPanel : public Behaviour {
 public:
  Ref<ChooseCamera> mChooseCamera;
  float leftEdge1 = 0;
  float initLeft1 = 0;
  float rightEdge1 = 0;
  float showRightEdge = 0;

  static void Describe(Fields<ChooseCarPanel>& f);

  void SetupScroll(ChooseCamera::ReadyCallback onReady);
  void PlayCarSound(GameObject* button);
  void PlaySelectSound(CarType kind);

  // The select sound of a car kind; none for kinds the menu does not show.
  static const char* SelectSound(CarType kind);
  // The car kind a button stands for: its object's name, or none (logged).
  static std::optional<CarType> KindOf(const GameObject* button);
};

}  // namespace dino
