#pragma once
// The ice cage put over a frozen car: it fades in with a sound and, when the car thaws,
// swells and bursts into its pieces (the first child, hidden in the template). The pieces'
// own tween or animation event calls OnDestroyCallBack.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UITweener.h"

namespace dino {

class PropFrozon : public Behaviour {
 public:
  // Taken from the object on first use when the template leaves them empty.
  Ref<TweenAlpha> fadeTween;
  Ref<GameObject> pieces;  // the first child
  Ref<TweenScale> breakTween;
  Ref<SpriteRenderer> cageSprite;
  Ref<BoxCollider2D> cageCollider;

  static void Describe(Fields<PropFrozon>& f);

  // true closes the cage, false breaks it.
  void SetFrozen(bool frozen);
  // The break tween's finish: the cage picture goes, the pieces show.
  void ShowPieces();
  void OnDestroyCallBack();

 private:
  void TakeParts();
  bool taken_ = false;
};

}  // namespace dino
