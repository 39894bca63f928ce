#pragma once
// The falling stone of the stone prop: on its first entry into a floor it shatters into its
// pieces (the first child, hidden at start) and shakes the match camera. The pieces' tween
// or animation event calls TweenCallBack.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

class PropStoneBroke : public Behaviour {
 public:
  Ref<GameObject> pieces;  // the first child
  Ref<Rigidbody2D> stoneBody;
  Ref<SpriteRenderer> stoneSprite;
  bool broken = false;

  static void Describe(Fields<PropStoneBroke>& f);

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void TweenCallBack();

 private:
  void TakeParts();
};

}  // namespace dino
