/*
 * Wraps a tassel round the conveyor: the trigger's own side picks the opposite wheel, only x is
 * taken from it, and without that wheel the tassel stays put.
 */
#include "objects/TasselsCheck.h"

#include "objects/ContactObject.h"

namespace dino {

void TasselsCheck::OnTriggerEnter2D(Collider2D* other) {
  GameObject* tassel = ContactObject(other);
  if (!tassel || tassel->name != "RopeRound") return;
  GameObject* wheel = isLeft ? rightWheel.Get() : leftWheel.Get();
  if (!wheel) {
    Log::Warning("TasselsCheck on '" + gameObject().name + "': no wheel at the other end");
    return;
  }
  glm::vec3 p = tassel->transform().position();
  p.x = wheel->transform().position().x;
  tassel->transform().SetPosition(p);
}

}  // namespace dino
