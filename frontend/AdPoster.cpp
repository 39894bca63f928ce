/*
 * Adds sideways dragging to a downloaded poster: Start finds the PosterMove on the parent object
 * and listens for drags, and a wide enough drag asks it to slide by one.
 */
#include "frontend/AdPoster.h"

#include "frontend/PosterMove.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISprite.h"

namespace dino {

void AdPoster::Describe(Fields<AdPoster>& f) { f.Add("_Empty", &AdPoster::empty).Add("_Loading", &AdPoster::loading); }

void AdPoster::Start() {
  // The poster must already hang under the carousel when Start runs; without a PosterMove on the
  // parent, drags are ignored.
  if (Transform* parent = gameObject().transform().parent())
    posterMove_ = Ref<PosterMove>(parent->gameObject().GetComponent<PosterMove>());
  UIEventListener::Get(&gameObject())->onDrag.Add([self = Ref<AdPoster>(this)](GameObject* o, glm::vec2 delta) {
    if (AdPoster* p = self.Get()) p->OnPosterDrag(o, delta);
  });
}

void AdPoster::OnPosterDrag(GameObject*, glm::vec2 delta) {
  PosterMove* move = posterMove_.Get();
  // Drags are dropped while isMove is set, so one long gesture does not pile up slides. Beyond
  // that, a delta.x of 25 gives Slide(-1), -25 gives Slide(+1), and exactly 20 does nothing.
  if (!move || move->isMove) return;
  if (delta.x > kDragThreshold) move->Slide(-1);
  else if (delta.x < -kDragThreshold) move->Slide(+1);
}

}  // namespace dino
