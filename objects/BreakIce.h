#pragma once
// An ice bridge that cracks a moment after a car first touches it: the bridge's collider
// goes off and its pieces fall (one at a time on the tutorial's ice, in pairs on the match
// arenas' ice); the whole bridge is gone 5 s after the crack.
#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

DINO_ENUM(IceBreakType, TeachIce, FightIce)

class BreakIce : public Behaviour {
 public:
  float delayTime = 1;  // seconds from the first car contact to the crack
  IceBreakType type = IceBreakType::TeachIce;
  bool broken = false;

  static constexpr float kGoneAfterCrack = 5;
  static constexpr float kPieceGap = 0.1f;

  static void Describe(Fields<BreakIce>& f);

  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  Routine Crack();
};

}  // namespace dino
