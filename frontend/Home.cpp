/*
 * Turns a tap on the padlock into a level change, guarded by two flags. While busy is set, presses
 * and taps are ignored; a delayed call clears it after Start and after each accepted tap. While
 * locked is set, a tap still has the departure to do: it opens the padlock, asks for the level and
 * locks again if that is refused.
 */
#include "frontend/Home.h"

#include "core/App.h"
#include "core/Detection.h"
#include "core/MgrAudio.h"
#include "core/MgrLevel.h"
#include "core/MgrTool.h"
#include "platform/ui/UITweener.h"

namespace dino {

void Home::Describe(Fields<Home>& f) {
  f.Add("_LockSprite", &Home::lockSprite).Add("_UnlockSprite", &Home::unlockSprite).Add("_NextLevel", &Home::nextLevel);
}

void Home::Start() {
  // Starts at zero size so that SetLocked can grow it to 1.
  if (GameObject* open = unlockSprite.Get()) open->transform().SetLocalScale({0, 0, 0});
  Detection::AdjustForWideScreen(&gameObject(), WideScreenKind::Home);
  ClearBusyAfter(kStartGuard);
}

void Home::ClearBusyAfter(float seconds) {
  if (MgrTool* tool = App::GetTool()) {
    tool->DelayCall(seconds, [self = Ref<Home>(this)] {
      // The button may be gone when the delay ends, hence the lookup through the Ref.
      if (Home* h = self.Get()) h->busy = false;
    });
  }
}

void Home::OnPress(bool pressed) {
  if (busy) return;
  TweenScale::Begin(Shown(), kPressTime, glm::vec3(pressed ? 1.2f : 1.0f));
}

void Home::OnClick() {
  if (busy) return;
  busy = true;
  ClearBusyAfter(kTapGuard);
  // Already open means a departure has been accepted, so a further tap only renews the guard.
  if (!locked) return;
  SetLocked(false);
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("button_press", 1);
  MgrLevel* level = App::GetLevel();
  // The leave delay of 0.5 seconds gives the 0.3 second padlock turn time to finish.
  if (!level || !level->LoadLevel(nextLevel, kLeaveDelay, LevelLoadMode::LoadingCacheStreamFadeAsync)) {
    // Refused: close again so a later tap can try once more.
    Log::Warning("Home: the switch to '" + nextLevel + "' was refused");
    SetLocked(true);
  }
}

void Home::SetLocked(bool value) {
  locked = value;
  GameObject* show = value ? lockSprite.Get() : unlockSprite.Get();
  GameObject* hide = value ? unlockSprite.Get() : lockSprite.Get();
  if (show) {
    show->SetActive(true);
    TweenScale::Begin(show, kTurnTime, glm::vec3(1));
    TweenAlpha::Begin(show, kTurnTime, 1.f);
  }
  if (hide) {
    // The hidden half stays active and is only shrunk and faded, which lets the change be seen and
    // run backwards.
    TweenScale::Begin(hide, kTurnTime, glm::vec3(0));
    TweenAlpha::Begin(hide, kTurnTime, 0.f);
  }
  if (MgrTool* tool = App::GetTool()) tool->Bounce(show, kTurnTime);
}

}  // namespace dino
