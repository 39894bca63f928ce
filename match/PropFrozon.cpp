/*
 * Closes and breaks a cage. SetFrozen(true) starts the fade-in and turns the collider on;
 * SetFrozen(false) plays the break tween, whose finish calls ShowPieces to swap the cage picture
 * for the pieces. The object then stays until OnDestroyCallBack is called.
 */
#include "match/PropFrozon.h"

#include "core/App.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrAudio.h"

namespace dino {

void PropFrozon::Describe(Fields<PropFrozon>& f) {
  f.Add("fadeTween", &PropFrozon::fadeTween)
      .Add("pieces", &PropFrozon::pieces)
      .Add("breakTween", &PropFrozon::breakTween)
      .Add("cageSprite", &PropFrozon::cageSprite)
      .Add("cageCollider", &PropFrozon::cageCollider)
      .Method("ShowPieces", &PropFrozon::ShowPieces)
      .Method("OnDestroyCallBack", &PropFrozon::OnDestroyCallBack);
}

void PropFrozon::TakeParts() {
  // One search is enough: what it doesn't find stays null, and the callers test for that.
  if (taken_) return;
  taken_ = true;
  GameObject& o = gameObject();
  if (!fadeTween) fadeTween = o.GetComponent<TweenAlpha>();
  if (!breakTween) breakTween = o.GetComponent<TweenScale>();
  if (!cageSprite) cageSprite = o.GetComponent<SpriteRenderer>();
  if (!cageCollider) cageCollider = o.GetComponent<BoxCollider2D>();
  if (!pieces && transform().childCount() > 0) pieces = &transform().GetChild(0)->gameObject();
}

void PropFrozon::SetFrozen(bool frozen) {
  TakeParts();
  MgrAudio* audio = App::GetAudio();
  if (frozen) {
    if (audio) audio->PlaySound("ice_cage", false, 1, 1, {}, false);
    GlobalFuncManager::PlayTweenForward(fadeTween.Get());
    if (BoxCollider2D* c = cageCollider.Get()) c->SetEnabled(true);
    return;
  }
  if (TweenScale* t = breakTween.Get()) {
    // Rewound first so the swelling starts from its beginning, and the handler is in place before
    // the tween can finish.
    t->ResetToBeginning();
    t->onFinished.Set([this] { ShowPieces(); });
    t->PlayForward();
  } else {
    // Without a tween nothing would call ShowPieces later, so the cage bursts now.
    ShowPieces();
  }
  if (audio) audio->PlaySound("ice_cage_break", false, 1, 1, {}, false);
}

void PropFrozon::ShowPieces() {
  // Also reachable by name through Describe, so it can't count on SetFrozen having found the
  // parts.
  TakeParts();
  if (BoxCollider2D* c = cageCollider.Get()) c->SetEnabled(false);
  if (SpriteRenderer* s = cageSprite.Get()) s->sprite.reset();
  if (GameObject* p = pieces.Get()) p->SetActive(true);
}

void PropFrozon::OnDestroyCallBack() { world().Destroy(&gameObject()); }

}  // namespace dino
