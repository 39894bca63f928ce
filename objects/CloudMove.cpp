/*
 * Moves the cloud every frame and redraws its speed at each wrap.
 */
#include "objects/CloudMove.h"

namespace dino {

void CloudMove::Describe(Fields<CloudMove>& f) {
  f.Add("_MoveWidth", &CloudMove::moveWidth).Add("_MinSpeed", &CloudMove::minSpeed).Add("_MaxSpeed", &CloudMove::maxSpeed);
}

void CloudMove::Start() { DrawSpeed(); }

void CloudMove::Update() {
  Transform& t = transform();
  t.Translate(t.right() * (speed * world().time().deltaTime));
  const float half = moveWidth * 0.5f;
  // With a width of 4096, passing 2048 puts the cloud at -2048; its height is kept and its local z
  // becomes 0.
  if (t.localPosition().x > half) {
    t.SetLocalPosition({-half, t.localPosition().y, 0});
    DrawSpeed();
  }
}

}  // namespace dino
