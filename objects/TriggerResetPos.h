#pragma once
// Puts the player's car back to a fixed place one second after it entered, and gives the
// player control again unless the round has ended meanwhile.
#include <glm/vec3.hpp>

#include "platform/object/World.h"

namespace dino {

class TriggerResetPos : public Behaviour {
 public:
  glm::vec3 resetPos{0, 0, 0};
  glm::vec3 resetAngle{0, 0, 0};  // local Euler degrees
  Ref<GameObject> resetTarget;     // the player's car that entered last

  static void Describe(Fields<TriggerResetPos>& f) {
    f.Add("resetPos", &TriggerResetPos::resetPos).Add("resetAngle", &TriggerResetPos::resetAngle);
  }

  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  Routine ResetAfterDelay();
  // A car of this round (the player's or the enemy beside it) is out.
  bool RoundEnded() const;
};

}  // namespace dino
