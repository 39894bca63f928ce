/*
 * Notes each car's first pass by object name, in either order, and on the second one disables all
 * colliders on the object and destroys only this component, not the platform.
 */
#include "objects/PlatformController.h"

#include "objects/ContactObject.h"

namespace dino {

void PlatformController::OnTriggerEnter2D(Collider2D* other) {
  GameObject* o = ContactObject(other);
  if (!o || IsDestroying()) return;
  if (o->name == "Player" && !playerPassed)
    playerPassed = true;
  else if (o->name == "Enemy" && !enemyPassed)
    enemyPassed = true;
  if (!playerPassed || !enemyPassed) return;
  for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->SetEnabled(false);
  world().Destroy(this);
}

}  // namespace dino
