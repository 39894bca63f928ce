#include "objects/CloudToMove.h"

#include <cmath>

namespace dino {

void CloudToMove::Describe(Fields<CloudToMove>& f) {
  f.Add("moveType", &CloudToMove::type)  // "type" names the component in a file
      .Add("speedMin", &CloudToMove::speedMin)
      .Add("speedMax", &CloudToMove::speedMax)
      .Add("minX", &CloudToMove::minX)
      .Add("maxX", &CloudToMove::maxX);
}

void CloudToMove::Start() { speed = world().random().Range(speedMin, speedMax); }

void CloudToMove::Update() {
  Transform& t = transform();
  t.Translate(t.right() * (speed * world().time().fixedDeltaTime));
  if (type != MoveType::PingPong) return;
  // Turned towards the inside rather than flipped: a cloud that starts outside its bounds
  // would otherwise turn every frame and never get back in.
  const float x = t.localPosition().x;
  if (x < minX)
    speed = std::fabs(speed);
  else if (x > maxX)
    speed = -std::fabs(speed);
}

}  // namespace dino
