/*
 * Stands in for a scene manager during a tutorial, linking the arena panel to the camera and the
 * level loader. Start must set up the panel before opening it and spawning cars; the rest runs
 * from the panel's callbacks.
 */
#include "arenas/TeachHandOver.h"

#include "core/App.h"
#include "core/MgrLevel.h"
#include "match/CarClass.h"

namespace dino {

void TeachHandOver::Start() {
  GameObject* panelObject = mPanelBase.Get();
  arenaPanel = panelObject ? panelObject->GetComponent<ArenaPanel>() : nullptr;
  ArenaPanel* panel = arenaPanel.Get();
  if (!panel) {
    Log::Error("TeachHandOver on '" + gameObject().name + "': no arena panel; the tutorial cannot start");
    return;
  }
  Ref<TeachHandOver> self(this);
  panel->SetupArena(carBase.Get(), propBase.Get(), [self](const std::string& name) {
    if (self) self->OnCarEvent(name);
  }, true);
  // Not awaited: the cars are requested while the opening may still be running.
  StartRoutine(panel->OpenArena(0), "OpenArena");
  panel->SpawnCars(AiType::TypeEasy, [self] {
    if (self) self->FollowPlayer();
  });
}

void TeachHandOver::FollowPlayer() {
  CameraFollow* camera = mCamera.Get();
  CarClass* car = arenaPanel ? arenaPanel->userCarClass.Get() : nullptr;
  if (camera && car) camera->target = &car->gameObject();
}

void TeachHandOver::OnCarEvent(const std::string& carName) {
  if (carName == "Player") StartRoutine(LoadNextScene(), "LoadNextScene");
}

Routine TeachHandOver::LoadNextScene() {
  co_await Seconds(kHandOverDelay);
  // Without a level manager nothing loads and the tutorial scene stays.
  if (MgrLevel* level = App::GetLevel()) level->LoadLevel(nextSceneName, 0, LevelLoadMode::LoadingCacheStreamFadeAsync);
}

}  // namespace dino
