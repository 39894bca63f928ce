/*
 * Reports a car that enters the pocket as out and loosens the pocket's swing: an entry frees the
 * body's rotation, and a car with a different name from the first sets the hinge to endAngleLimit.
 */
#include "objects/AccountTrigger.h"

#include "objects/CarOfCollider.h"

namespace dino {

void AccountTrigger::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject().CompareTag("Car")) return;
  CarClass* car = CarOfCollider(other);
  if (!car) {
    Log::Warning("AccountTrigger on '" + gameObject().name + "': '" + other->gameObject().name +
                 "' is tagged Car but belongs to no car; ignored");
    return;
  }
  if (Rigidbody2D* body = pocketRigid.Get()) body->SetFreezeRotation(false);
  // The car's own name: its colliders' objects may be parts named alike on both cars.
  const std::string name = car->gameObject().name;
  car->OnOut(false);
  // One car can enter with several colliders; comparing names keeps its repeats from passing for
  // the second car.
  if (firstCarName.empty()) {
    firstCarName = name;
  } else if (name != firstCarName) {
    if (HingeJoint2D* joint = hinge.Get()) {
      joint->SetLimits({endAngleLimit.x, endAngleLimit.y});
    } else {
      Log::Warning("AccountTrigger on '" + gameObject().name + "': no hinge to narrow");
    }
  }
}

}  // namespace dino
