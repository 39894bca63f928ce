/*
 * Plays the title screen's timed entrance and handles the play button. Start hides the animations,
 * wires the button and launches IntroSequence, which runs PlayIntroVoices beside itself. Counted
 * from Start, the dinosaurs appear at about 0.5 s, the logo sounds at 0.7, the title shows at 1.3,
 * the voices come at 2.0 and the button slides in at 2.3. A tap starts GoToCarMenu, and
 * playPressed keeps later taps out while the switch is pending.
 */
#include "frontend/Title.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrLevel.h"
#include "core/MgrTool.h"
#include "frontend/PageLanguage.h"
#include "platform/ui/UIEventListener.h"

namespace dino {

namespace {
void Show(Ref<SkeletonAnimation>& anim, bool on) {
  if (SkeletonAnimation* a = anim.Get()) a->gameObject().SetActive(on);
}
}  // namespace

void Title::Describe(Fields<Title>& f) {
  f.Add("dinosaurSpine", &Title::dinosaurSpine)
      .Add("playBtn", &Title::playBtn)
      .Add("engTitleAnim", &Title::engTitleAnim)
      .Add("chiTitleAnim", &Title::chiTitleAnim)
      .Add("chnTitleAnim", &Title::chnTitleAnim)
      .Add("japTitleAnim", &Title::japTitleAnim)
      .Add("btnTweenPosition", &Title::btnTweenPosition);
}

void Title::Start() {
  MgrAudio* audio = App::GetAudio();
  // Music that already has a source is left playing rather than started again.
  if (audio && !audio->GetSource(kMusic)) audio->PlayMusic(kMusic, true, 1, 1);
  if (GameObject* button = playBtn.Get()) {
    UIEventListener::Get(button)->onClick.Add([self = Ref<Title>(this)](GameObject* pressed) {
      if (Title* t = self.Get()) t->OnPlayClick(pressed);
    });
  } else {
    Log::Error("Title: no play button");
  }
  Show(dinosaurSpine, false);
  Show(engTitleAnim, false);
  Show(chiTitleAnim, false);
  StartRoutine(IntroSequence(), "IntroSequence");
}

SkeletonAnimation* Title::TitleAnimForLanguage() {
  switch (PageLanguage(world())) {
    case SystemLanguage::ChineseSimplified:
      return chiTitleAnim.Get();
    case SystemLanguage::ChineseTraditional:
      return chnTitleAnim.Get();
    case SystemLanguage::Japanese:
      return japTitleAnim.Get();
    default:
      return engTitleAnim.Get();
  }
}

Routine Title::IntroSequence() {
  co_await Seconds(0.5f);
  Show(dinosaurSpine, true);
  // Runs as its own routine, so its 1.5 s wait does not delay the title and the button.
  StartRoutine(PlayIntroVoices(), "PlayIntroVoices");
  if (SkeletonAnimation* dino = dinosaurSpine.Get(); dino && dino->State())
    dino->State()->AddAnimation(0, "xunhuan", true, 0);
  co_await Seconds(0.2f);
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("logo", 1);
  co_await Seconds(0.6f);
  // The language is read at this moment, not at Start; one without its own title gets the English
  // one.
  if (SkeletonAnimation* title = TitleAnimForLanguage()) title->gameObject().SetActive(true);
  co_await Seconds(1.0f);
  if (TweenPosition* slide = btnTweenPosition.Get()) {
    // Rewinds first, so the slide starts from its beginning whatever state the tween was in.
    slide->ResetToBeginning();
    slide->PlayForward();
  }
}

Routine Title::PlayIntroVoices() {
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("appear", 1);
  co_await Seconds(1.5f);
  // The audio manager is fetched again after the wait, not carried over it.
  if (MgrAudio* audio = App::GetAudio()) {
    audio->PlayOneShot("triceratops", 1, 1, false);
    audio->PlayOneShot("tyrannosaurus", 1, 1, false);
  }
}

void Title::OnPlayClick(GameObject* pressed) {
  if (playPressed) return;
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("press", 1);
  StartRoutine(GoToCarMenu(), "GoToCarMenu");
  if (MgrTool* tool = App::GetTool()) tool->Bounce(pressed, 0);
}

Routine Title::GoToCarMenu() {
  playPressed = true;
  // Leaves time for the press sound and the bounce before the scene changes.
  co_await Seconds(kSwitchWait);
  MgrLevel* level = App::GetLevel();
  if (!level || !level->LoadLevel(kNextScene, 0, LevelLoadMode::LoadingCacheStreamFadeAsync)) {
    // A refused switch must not leave the child with a button that never answers again.
    Log::Warning("Title: the switch to the car menu was refused; the play button takes taps again");
    // Reset only on refusal; after an accepted switch the flag stays set, so further taps cannot
    // request a second one.
    playPressed = false;
  }
}

}  // namespace dino
