/*
 * Turns the first valid tap on a world button into a scene change. The object name gives the
 * ThemeType, which goes to MgrData and, through TutorialScene, into tutorialScene_ for the
 * GoToTutorial routine. sceneChosen blocks further taps from then on and is cleared again when the
 * level cannot be loaded.
 */
#include "frontend/ChooseSceneManager.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "core/MgrLevel.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UITweener.h"

namespace dino {

std::string ChooseSceneManager::TutorialScene(ThemeType theme) { return std::string(EnumName(theme)) + "teach"; }

void ChooseSceneManager::Start() {
  if (MgrAudio* audio = App::GetAudio()) {
    if (!audio->GetSource(kMusic)) audio->PlayMusic(kMusic, true, 1, 1);
    audio->PlaySound("transition", 1);
  }
  for (auto& ref : sceneBtns) {
    if (GameObject* worldButton = ref.Get()) {
      UIEventListener::Get(worldButton)->onClick.Add([self = Ref<ChooseSceneManager>(this)](GameObject* tapped) {
        if (ChooseSceneManager* m = self.Get()) m->OnSceneClick(tapped);
      });
    }
  }
}

void ChooseSceneManager::OnSceneClick(GameObject* button) {
  if (sceneChosen || !button) return;
  auto theme = EnumFromName<ThemeType>(button->name);
  if (!theme) {
    Log::Warning("world button '" + button->name + "' is named after no world");
    // Returning before sceneChosen is set leaves the other buttons open to taps.
    return;
  }
  if (MgrData* data = App::GetData()) data->nowThemeType = *theme;
  sceneChosen = true;
  if (TweenScale* bounce = button->GetComponent<TweenScale>()) {
    // Rewound first so that the bounce runs in full again when a tap follows a refused switch.
    bounce->ResetToBeginning();
    bounce->PlayForward();
  }
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("press", 1);
  tutorialScene_ = TutorialScene(*theme);
  StartRoutine(GoToTutorial(), "GoToTutorial");
}

Routine ChooseSceneManager::GoToTutorial() {
  const std::string scene = tutorialScene_;
  co_await Seconds(kSwitchWait);
  MgrAudio* audio = App::GetAudio();
  if (audio) audio->ReleaseAfter(kMusic, 0, true);
  MgrLevel* level = App::GetLevel();
  if (level && level->LoadLevel(scene, 0, LevelLoadMode::LoadingCacheStreamFadeAsync)) co_return;
  // A world whose scenes are not there yet (or a busy switcher): the menu stays as it was.
  Log::Warning("ChooseSceneManager: cannot go to '" + scene + "'; the world menu takes taps again");
  // The music was released before the load was tried, so a refusal has to start it again; the
  // source check avoids a second copy.
  if (audio && !audio->GetSource(kMusic)) audio->PlayMusic(kMusic, true, 1, 1);
  sceneChosen = false;
}

}  // namespace dino
