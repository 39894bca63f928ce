#pragma once
// At one end of a conveyor: a tassel ("RopeRound") carried off this end is put back at the
// x of the wheel at the other end, keeping its height.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class TasselsCheck : public Behaviour {
 public:
  bool isLeft = false;  // this trigger sits at the conveyor's left end
  Ref<GameObject> leftWheel;
  Ref<GameObject> rightWheel;

  static void Describe(Fields<TasselsCheck>& f) {
    f.Add("isLeft", &TasselsCheck::isLeft).Add("leftWheel", &TasselsCheck::leftWheel).Add("rightWheel", &TasselsCheck::rightWheel);
  }
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace dino
