#pragma once
// An arena edge or, on an object tagged "Border", the border of the playing area.
// An edge tells a car for one physics step that it touched it (the enemy turns at once).
// A border sends a car back to its start and removes obstacles and loose pieces that cross it.
#include "platform/object/World.h"

namespace dino {

class CarClass;
class Collider2D;

class EdgeTrigger : public Behaviour {
 public:
  bool IsBorder() const { return gameObject().CompareTag("Border"); }

  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerStay2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

 private:
  // The collider's car when it is tagged "Car" and belongs to one; `isCar` says whether
  // the tag was there (a tagged collider without a car is ignored altogether).
  CarClass* TaggedCar(Collider2D* other, bool& isCar) const;
};

}  // namespace dino
