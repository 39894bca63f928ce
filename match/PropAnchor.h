#pragma once
// Keeps a prop that landed on a floor (and so left the prop root) in reach of the round
// clear: the anchor stays under the prop root, and whoever destroys it takes the prop along.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class PropAnchor : public Behaviour {
 public:
  Ref<GameObject> prop;

  static void Describe(Fields<PropAnchor>&) {}

  // An anchor for the prop under `root`; nullptr without a root.
  static PropAnchor* Create(GameObject& prop, Transform* root);

  void OnDestroy() override;
};

}  // namespace dino
