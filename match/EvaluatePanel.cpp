/*
 * Shows the outcome of a match and holds the caller's callback until the jingle has ended.
 * ShowResult stores the star count and starts the sound and the waiting sequence. The panel's
 * animation calls ShowAction, which needs that count to be set already, and LittleStarAt, which
 * flashes a sparkle with its own sound.
 */
#include "match/EvaluatePanel.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrPrefab.h"

namespace dino {

void EvaluatePanel::Describe(Fields<EvaluatePanel>& f) {
  f.Add("tweenScales", &EvaluatePanel::tweenScales)
      .Add("pic", &EvaluatePanel::pic)
      .Add("starLittle", &EvaluatePanel::starLittle)
      .Add("starCount", &EvaluatePanel::starCount)
      .Method("ShowAction", &EvaluatePanel::ShowAction)
      .Method("LittleStar", &EvaluatePanel::LittleStarAt);
}

void EvaluatePanel::ShowResult(int stars, std::function<void()> done) {
  starCount = stars;
  onDone = std::move(done);
  // A count without a picture is only logged; the jingle and the callback still follow, so the
  // match can end.
  if (stars >= 0 && stars < int(pic.size()) && pic[stars]) {
    pic[stars]->SetActive(true);
  } else {
    Log::Error("EvaluatePanel: no result picture for " + std::to_string(stars) + " stars");
  }
  MgrAudio* audio = App::GetAudio();
  if (audio) {
    for (const char* music : {"bgm_level_1&2", "bgm_level_3&4"})
      if (audio->IsPlaying(music)) audio->ReleaseAfter(music, 0, false);
    audio->PlaySound(stars > 0 ? "victory" : "lose", false, 1, 1, {}, false);
  }
  if (auto* prefab = App::GetPrefab()) prefab->ShowInAppReview();
  StartRoutine(WaitJingle(), "WaitJingle", RoutineStart::ReplaceByName);
}

void EvaluatePanel::ShowAction() {
  // Two stars with three tweens start tweens 0 and 1; a count above the list is cut to its length.
  const int count = std::min<int>(starCount, int(tweenScales.size()));
  if (count < starCount) Log::Error("EvaluatePanel: fewer star tweens than stars");
  for (int i = 0; i < count; ++i) {
    if (TweenScale* tween = tweenScales[i].Get()) {
      tween->ResetToBeginning();
      tween->PlayForward();
    }
  }
}

void EvaluatePanel::LittleStar(GameObject* sparkle) {
  if (sparkle) StartRoutine(FlashSparkle(Ref<GameObject>(sparkle)));
  if (auto* audio = App::GetAudio()) audio->PlayOneShot("star", 1, 1, false);
}

void EvaluatePanel::LittleStarAt(int index) {
  if (index < 0 || index >= int(starLittle.size())) {
    Log::Error("EvaluatePanel: no sparkle " + std::to_string(index));
    return;
  }
  LittleStar(starLittle[index].Get());
}

// ShowResult starts one jingle, so the loop for the other passes straight through. Without audio
// neither loop waits.
Routine EvaluatePanel::WaitJingle() {
  MgrAudio* audio = App::GetAudio();
  while (audio && audio->IsPlaying("lose")) co_await NextFrame();
  while (audio && audio->IsPlaying("victory")) co_await NextFrame();
  if (onDone) onDone();
}

Routine EvaluatePanel::FlashSparkle(Ref<GameObject> sparkle) {
  if (sparkle) sparkle->SetActive(true);
  co_await Seconds(kSparkleTime);
  // The sparkle may be destroyed during the wait, so the reference is tested again.
  if (sparkle) sparkle->SetActive(false);
}

}  // namespace dino
