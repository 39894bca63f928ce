#include "objects/FeatherMove.h"

#include "core/GlobalFuncManager.h"
#include "match/CarClass.h"
#include "objects/ContactObject.h"

namespace dino {

void FeatherMove::OnTriggerExit2D(Collider2D* other) {
  GameObject* o = ContactObject(other);
  if (!o || !o->CompareTag("Car")) return;
  const CarClass* car = o->GetComponent<CarClass>();
  const Rigidbody2D* body = car ? car->mRigid.Get() : nullptr;
  if (!body) return;  // a car part without its car, or a car being taken apart
  const float vx = body->velocity().x;
  if ((isLeft && vx < 0) || (!isLeft && vx > 0)) PlayFeathers();
}

void FeatherMove::PlayFeathers() {
  const TweenRotation* first = tweens.empty() ? nullptr : tweens[0].Get();
  if (!first) return;
  // Only between swings: the factor rests at one end.
  const float f = first->tweenFactor();
  if (f != 0 && f != 1) return;
  for (auto& t : tweens) GlobalFuncManager::PlayTweenForward(t.Get());
}

}  // namespace dino
