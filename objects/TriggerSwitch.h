#pragma once
// A car entering its trigger sets off the alarm and a bump voice.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class TriggerSwitch : public Behaviour {
 public:
  static void Describe(Fields<TriggerSwitch>&) {}
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace dino
