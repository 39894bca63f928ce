/*
 * Maps a trigger contact to its object and has it removed through CountedObstacle only when tagged
 * Obstacle.
 */
#include "objects/BallCheck.h"

#include "core/CountedObstacle.h"
#include "objects/ContactObject.h"

namespace dino {

void BallCheck::OnTriggerEnter2D(Collider2D* other) {
  GameObject* o = ContactObject(other);
  if (o && o->CompareTag("Obstacle")) CountedObstacle::Remove(o);
}

}  // namespace dino
