/*
 * Drives the tutorial from set-up to departure through callbacks from the arena panel. Start
 * prepares the panel and then opens it and spawns the cars; the spawn callback gives the camera
 * its target, and the event callback, on the player's name, starts the delayed scene change.
 * Callbacks hold a Ref to the manager, so one that arrives after its end is ignored.
 */
#include "frontend/TeachSceneManager.h"

#include "core/App.h"
#include "core/MgrLevel.h"
#include "match/CarClass.h"

namespace dino {

void TeachSceneManager::Describe(Fields<TeachSceneManager>& f) {
  f.Add("mPanelBase", &TeachSceneManager::mPanelBase)
      .Add("carBase", &TeachSceneManager::carBase)
      .Add("propBase", &TeachSceneManager::propBase)
      .Add("mCamera", &TeachSceneManager::mCamera)
      .Add("nextSceneName", &TeachSceneManager::nextSceneName);
}

void TeachSceneManager::Start() {
  GameObject* panelObject = mPanelBase.Get();
  ArenaPanel* panel = panelObject ? panelObject->GetComponent<ArenaPanel>() : nullptr;
  if (!panel) {
    Log::Error("TeachSceneManager: mPanelBase carries no arena panel; the tutorial cannot run");
    // The callbacks and routines below all depend on the panel, so the manager switches itself
    // off.
    SetEnabled(false);
    return;
  }
  arenaPanel = Ref<ArenaPanel>(panel);
  // The event callback is registered before StartTutorial spawns any car.
  panel->SetupArena(carBase.Get(), propBase.Get(),
                    [self = Ref<TeachSceneManager>(this)](const std::string& name) {
                      if (TeachSceneManager* m = self.Get()) m->OnCarEvent(name);
                    },
                    true);
  StartTutorial();
}

void TeachSceneManager::StartTutorial() {
  ArenaPanel* panel = arenaPanel.Get();
  if (!panel) return;
  // Hosted here: the opening ends with this manager, not with the panel.
  StartRoutine(panel->OpenArena(0), "OpenArena");
  panel->SpawnCars(AiType::TypeEasy, [self = Ref<TeachSceneManager>(this)] {
    if (TeachSceneManager* m = self.Get()) m->FollowPlayer();
  });
}

void TeachSceneManager::FollowPlayer() {
  ArenaPanel* panel = arenaPanel.Get();
  CarClass* car = panel ? panel->userCarClass.Get() : nullptr;
  CameraFollow* camera = mCamera.Get();
  // The camera simply keeps its present target; the tutorial goes on.
  if (!car || !camera) {
    Log::Warning("TeachSceneManager: no player's car or no camera to follow it with");
    return;
  }
  camera->target = Ref<GameObject>(&car->gameObject());
}

void TeachSceneManager::OnCarEvent(const std::string& carName) {
  // Events of other cars are ignored.
  if (carName != "Player") return;
  StartRoutine(LoadNextScene(), "LoadNextScene");
}

Routine TeachSceneManager::LoadNextScene() {
  co_await Seconds(kLeaveWait);
  MgrLevel* level = App::GetLevel();
  if (!level) co_return;
  if (level->LoadLevel(nextSceneName, 0, LevelLoadMode::LoadingCacheStreamFadeAsync)) co_return;
  // Without this test, a load refused because a switch is already running would go on to request
  // the title as well.
  if (level->isLoading()) co_return;  // a switch is already under way
  // The world's match scene is not there (yet): the child goes back to the title instead of
  // waiting in an empty arena.
  Log::Error("TeachSceneManager: no match scene '" + nextSceneName + "' after this tutorial; back to the title");
  level->LoadLevel(kFallbackScene, 0, LevelLoadMode::LoadingCacheStreamFadeAsync);
}

}  // namespace dino
