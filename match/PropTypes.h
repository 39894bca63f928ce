#pragma once
// What a prop bubble can carry, one planned bubble of a wave, and what the thaw timer holds.
#include <glm/vec2.hpp>

#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/object/Ref.h"

namespace dino {

DINO_ENUM(PropType, None, Prop_Coin, Prop_Ice, Prop_SnowBall, Prop_Stone, Prop_Gold, Prop_Redpacket)

struct PropSpawn {
  PropType kind = PropType::None;
  glm::vec2 pos{0, 0};  // local to the prop parent
  float speed = 0;      // positive sinks

  static void Describe(Fields<PropSpawn>& f) {
    f.Add("kind", &PropSpawn::kind).Add("pos", &PropSpawn::pos).Add("speed", &PropSpawn::speed);
  }
};

class CarClass;
class PropFrozon;

// Held by the 3-s thaw; either may be gone by then (the round clear).
struct FreezeRecord {
  Ref<CarClass> car;
  Ref<PropFrozon> cage;
};

}  // namespace dino
