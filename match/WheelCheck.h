#pragma once
// On each wheel body: whether the wheel touches the floor or a wall, or a car.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class WheelCheck : public Behaviour {
 public:
  bool isTouchCar = false;
  bool isTouchFloor = false;


  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionStay2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;

 private:
  void Touch(const Collision2D& collision, bool on);
};

}  // namespace dino
