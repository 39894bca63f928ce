/*
 * Makes a holder object under the prop root and, when that holder is destroyed, destroys the prop
 * it refers to; a prop that goes first empties the reference.
 */
#include "match/PropAnchor.h"

namespace dino {

PropAnchor* PropAnchor::Create(GameObject& prop, Transform* root) {
  if (!root) return nullptr;
  GameObject* holder = prop.world().CreateGameObject(prop.name + " (landed)", root);
  auto* anchor = holder->AddComponent<PropAnchor>();
  anchor->prop = &prop;
  return anchor;
}

void PropAnchor::OnDestroy() {
  if (GameObject* p = prop.Get()) world().Destroy(p);
}

}  // namespace dino
