/*
 * Freezes game time while the dialog is up and releases it on the way out. Start shows one of four
 * language objects, stops the clock and wires the buttons. Cancel and Confirm both pass through
 * Leave, while OnDestroy covers a dialog removed in some other way. The stopped_ flag says whether
 * this dialog still has to restart the clock.
 */
#include "frontend/ConfirmView.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrLevel.h"
#include "frontend/PageLanguage.h"
#include "platform/ui/UIEventListener.h"

namespace dino {

void ConfirmView::Describe(Fields<ConfirmView>& f) {
  f.Add("_Chinese", &ConfirmView::chinese)
      .Add("_ChineseTr", &ConfirmView::chineseTr)
      .Add("_Japanese", &ConfirmView::japanese)
      .Add("_English", &ConfirmView::english)
      .Add("closeButton", &ConfirmView::closeButton)
      .Add("trueButton", &ConfirmView::trueButton)
      .Add("_BackLevelName", &ConfirmView::backLevelName);
}

void ConfirmView::Start() {
  // English serves for a language that has no case below.
  GameObject* shown = english.Get();
  switch (PageLanguage(world())) {
    case SystemLanguage::ChineseSimplified:
      shown = chinese.Get();
      break;
    case SystemLanguage::ChineseTraditional:
      shown = chineseTr.Get();
      break;
    case SystemLanguage::Japanese:
      shown = japanese.Get();
      break;
    default:
      break;
  }
  ShowOnly(shown, {chinese.Get(), chineseTr.Get(), japanese.Get(), english.Get()});
  world().time().timeScale = 0;
  stopped_ = true;
  Ref<ConfirmView> self(this);
  if (GameObject* b = closeButton.Get())
    UIEventListener::Get(b)->onClick.Add([self](GameObject*) {
      if (ConfirmView* v = self.Get()) v->Cancel();
    });
  if (GameObject* b = trueButton.Get())
    UIEventListener::Get(b)->onClick.Add([self](GameObject*) {
      if (ConfirmView* v = self.Get()) v->Confirm();
    });
}

void ConfirmView::Leave() {
  if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot("button_press");
  world().time().timeScale = 1;
  // Cleared so that the later OnDestroy leaves the clock alone, even if something else has paused
  // the game by then.
  stopped_ = false;
}

void ConfirmView::Cancel() {
  Leave();
  world().Destroy(&gameObject());
}

void ConfirmView::Confirm() {
  Leave();
  // Requested before Destroy because backLevelName belongs to this dialog. With no level manager
  // the dialog just closes.
  if (MgrLevel* level = App::GetLevel()) level->LoadLevel(backLevelName, 0, LevelLoadMode::LoadingCacheStreamFadeAsync);
  world().Destroy(&gameObject());
}

void ConfirmView::OnDestroy() {
  if (stopped_) world().time().timeScale = 1;
}

}  // namespace dino
