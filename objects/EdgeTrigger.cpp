#include "objects/EdgeTrigger.h"

#include "core/CountedObstacle.h"
#include "objects/CarOfCollider.h"

namespace dino {

namespace {

// The collider's object, or its body's object, when either passes the test.
template <class Test>
GameObject* PartOrBody(Collider2D* other, Test&& test) {
  if (test(other->gameObject())) return &other->gameObject();
  if (Rigidbody2D* body = other->attachedRigidbody())
    if (test(body->gameObject())) return &body->gameObject();
  return nullptr;
}

}  // namespace

CarClass* EdgeTrigger::TaggedCar(Collider2D* other, bool& isCar) const {
  isCar = other->gameObject().CompareTag("Car");
  return isCar ? CarOfCollider(other) : nullptr;
}

void EdgeTrigger::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  bool isCar = false;
  if (CarClass* car = TaggedCar(other, isCar)) {
    if (IsBorder())
      car->Restart();
    else
      car->isTouchEdge = true;
    return;
  }
  if (isCar || !IsBorder()) return;
  if (GameObject* obstacle = PartOrBody(other, [](GameObject& o) { return o.CompareTag("Obstacle"); }))
    CountedObstacle::Remove(obstacle);
}

// The edge flag is a pulse: true from the entry until the next physics step.
void EdgeTrigger::OnTriggerStay2D(Collider2D* other) {
  if (!other || IsBorder()) return;
  bool isCar = false;
  if (CarClass* car = TaggedCar(other, isCar)) car->isTouchEdge = false;
}

void EdgeTrigger::OnTriggerExit2D(Collider2D* other) {
  if (!other) return;
  bool isCar = false;
  if (CarClass* car = TaggedCar(other, isCar)) {
    // A border restarts a car once per crossing, on the way in.
    if (!IsBorder()) car->isTouchEdge = false;
    return;
  }
  if (isCar || !IsBorder()) return;
  const uint32_t loose = world().Layers().Mask({"NonMutex", "PlatChip", "FloorOnly"});
  GameObject* piece = PartOrBody(other, [loose](GameObject& o) {
    return o.CompareTag("Prop") || (o.layer >= 0 && o.layer < 32 && ((loose >> o.layer) & 1u));
  });
  if (piece) CountedObstacle::Remove(piece);
}

}  // namespace dino
