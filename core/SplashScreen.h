#pragma once
// The brand splash of the build's first scene: five brand sounds, a short drop of the
// brand logo, then the scene "logo".
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class SplashScreen : public Behaviour {
 public:
  static constexpr float kDropDistance = 15.0f;
  static constexpr float kDropTime = 0.5f;

  Ref<GameObject> plim;  // the brand logo that drops before the switch

  static void Describe(Fields<SplashScreen>& f);
  void Start() override;
  Routine PlayBrand();
};

}  // namespace dino
