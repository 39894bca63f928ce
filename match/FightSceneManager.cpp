/*
 * Drives a match as a chain of callbacks. LoadArena opens the panel and sends the camera there;
 * its arrival calls StartArena, which clears the old objects and spawns the cars; the first car
 * out calls OnCarOut, and RoundEndRoutine then loads the next arena or shows the result.
 * arenaIndex, roundNo and the two draw cursors carry the progress between these steps. Callbacks
 * handed out hold a Ref to this manager and do nothing once it is gone. A missing arena panel or
 * result template leads back to the title.
 */
#include "match/FightSceneManager.h"

#include "core/App.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "core/MgrLevel.h"
#include "core/MgrPrefab.h"
#include "match/EnemyCarType.h"
#include "match/EvaluatePanel.h"
#include "match/MyCameraFollow.h"
#include "match/PanelManager.h"
#include "match/UserControlManager.h"
#include "platform/render/Camera.h"

namespace dino {

namespace {
// The enemy drivers: the templates "dinosaur2" to "dinosaur4".
constexpr int kFirstEnemyDino = 2;
// Three templates for three rounds, so the draw decides only the order in which the enemy drivers
// appear.
constexpr int kLastEnemyDino = 4;
}  // namespace

void FightSceneManager::Describe(Fields<FightSceneManager>& f) {
  f.Add("mPanel", &FightSceneManager::mPanel)
      .Add("carBase", &FightSceneManager::carBase)
      .Add("propBase", &FightSceneManager::propBase)
      .Add("commonEnvir", &FightSceneManager::commonEnvir)
      .Add("evaluatePanelPre", &FightSceneManager::evaluatePanelPre);
}

// With no current world the answer is false and SetStageOver does nothing.
bool FightSceneManager::isStageOver() {
  World* w = World::Current();
  return w && w->Statics<FightSceneStatics>().isStageOver;
}

void FightSceneManager::SetStageOver(bool over) {
  if (World* w = World::Current()) w->Statics<FightSceneStatics>().isStageOver = over;
}

// The upper bounds of the draws are exclusive: 2 to 5 yields drivers 2, 3 and 4. The draws must
// precede LoadArena, which takes the first entry of each list.
void FightSceneManager::Start() {
  if (Camera* camera = Camera::Main(world())) cameraTran = &camera->gameObject();
  // Three rounds never meet the same enemy driver or the same enemy car twice.
  dinoOrder = GlobalFuncManager::RandomUniqueSequence(kFirstEnemyDino, kLastEnemyDino + 1, kRounds);
  carOrder = GlobalFuncManager::RandomUniqueSequence(0, EnumCount<EnemyCarType>(), kRounds);
  StopShootSound();
  LoadArena();
  ClearArena();
}

void FightSceneManager::StopShootSound() {
  MgrAudio* audio = App::GetAudio();
  if (audio && audio->IsPlaying("shoot_off")) audio->StopSound("shoot_off");
}

void FightSceneManager::LoadArena() {
  PanelManager* panels = mPanel.Get();
  if (!panels || arenaIndex >= panels->PanelCount()) {
    if (!panels) Log::Error("FightSceneManager '" + gameObject().name + "': no panel manager");
    Log::Error(kNoSceneSwitchError);
    BackToTitle();
    return;
  }
  if (MgrData* data = App::GetData()) {
    // Each load uses up one entry per list. The values have to be set before StartArena has the
    // arena spawn its cars.
    if (dinoCursor < static_cast<int>(dinoOrder.size())) data->nextDinoIndex = dinoOrder[dinoCursor++];
    if (carCursor < static_cast<int>(carOrder.size())) data->nextCarIndex = carOrder[carCursor++];
  }
  ShowArena();
  // The shared scenery stays with the camera during the glide; StartArena ends this and sets it
  // down at the arena.
  if (commonEnvir) isEnvirFollow = true;
  GameObject* panel = panels->PanelObject(arenaIndex);
  if (!panel) {
    Log::Error("FightSceneManager: arena panel " + std::to_string(arenaIndex) + " is gone; back to the title");
    BackToTitle();
    return;
  }
  const glm::vec3 at = panel->transform().position();
  Ref<FightSceneManager> self(this);
  if (MyCameraFollow* camera = MyCameraFollow::Require("FightSceneManager.LoadArena")) {
    camera->MoveTo(at.x, at.y, [self] {
      if (FightSceneManager* flow = self.Get()) flow->StartArena();
    });
  } else {
    StartRoutine(ArriveWithoutCamera(), "ArriveWithoutCamera", RoutineStart::ReplaceByName);
  }
}

// No camera to glide: the round starts a frame later, as if it had arrived at once (never
// inside the scene's start, whose clearing would take the new cars away).
Routine FightSceneManager::ArriveWithoutCamera() {
  co_await NextFrame();
  StartArena();
}

void FightSceneManager::ShowArena() {
  PanelManager* panels = mPanel.Get();
  if (!panels) return;
  panels->OpenPanel(arenaIndex, aiType);
  Ref<FightSceneManager> self(this);
  panels->SetupArena(carBase.Get(), propBase.Get(), [self](const std::string& carName) {
    if (FightSceneManager* flow = self.Get()) flow->OnCarOut(carName);
  });
}

// Runs on arrival, so the last round's cars and props stay in place during the glide. isRoundOver
// is reset before the new cars are spawned, since OnCarOut ignores reports while it is set.
void FightSceneManager::StartArena() {
  ClearArena();
  isRoundOver = false;
  isEnvirFollow = false;
  PanelManager* panels = mPanel.Get();
  if (!panels) return;
  panels->HideOtherPanels();
  if (MgrData* data = App::GetData()) data->obstacleNum = 0;
  GameObject* panel = panels->PanelObject(arenaIndex);
  if (GameObject* envir = commonEnvir.Get(); envir && panel) envir->transform().SetLocalPosition(panel->transform().position());
  // Locked again for every round, not only at the scene's start: the new car unlocks it when
  // it has come out of its gate, so touches during the glide and the gates do nothing.
  if (UserControlManager* control = UserControlManager::Instance()) control->SetInputLocked(true);
  Ref<FightSceneManager> self(this);
  panels->SpawnCars([self] {
    if (FightSceneManager* flow = self.Get()) flow->OnArenaReady();
  });
}

void FightSceneManager::ClearArena() {
  if (GameObject* props = propBase.Get())
    for (Transform* child : props->transform().children()) world().Destroy(&child->gameObject());
  if (GameObject* cars = carBase.Get()) {
    MgrPrefab* prefab = App::GetPrefab();
    for (Transform* child : cars->transform().children()) {
      if (prefab)
        prefab->DestroyObject(&child->gameObject(), 0);
      else
        world().Destroy(&child->gameObject());
    }
  }
  // Popped-out drivers hang here: DinosaurControl::PopOutSteps moves them under this object, out
  // of their cars, so clearing the cars alone would miss them.
  if (GlobalFuncManager* effects = GlobalFuncManager::Instance())
    for (Transform* child : effects->transform().children()) world().Destroy(&child->gameObject());
  if (MyCameraFollow* camera = MyCameraFollow::Instance()) camera->isReGetMember = true;
}

void FightSceneManager::OnArenaReady() {
  SetStageOver(false);
  if (MyCameraFollow* camera = MyCameraFollow::Require("FightSceneManager.OnArenaReady")) camera->isReGetMember = true;
}

void FightSceneManager::OnCarOut(const std::string& carName) {
  if (isRoundOver) return;  // only the first car out of a round counts
  isRoundOver = true;
  Ref<FightSceneManager> self(this);
  if (PanelManager* panels = mPanel.Get()) panels->SetArenaRunning(false);
  // Stopping the arena runs code outside this class, so the manager checks that it still exists
  // before touching its fields.
  if (!self) return;
  // The report names the car that went out, so any name other than "Player" is a round won.
  lastRoundWon = carName != "Player";
  if (lastRoundWon) ++winCount;
  // The first two reports take roundNo from 1 to 2 and then 3; the third finds it at 3 and ends
  // the match instead.
  if (roundNo < kRounds)
    ++roundNo;
  else
    isMatchOver = true;
  StartRoutine(RoundEndRoutine(), "RoundEndRoutine", RoutineStart::ReplaceByName);
}

Routine FightSceneManager::RoundEndRoutine() {
  co_await Seconds(kRoundEndWait);
  if (isMatchOver) {
    ShowResultPanel();
  } else {
    ++arenaIndex;
    // Normal is met only in the first round; from then on a win brings the hard enemy and a loss
    // the easy one, regardless of earlier rounds.
    aiType = lastRoundWon ? AiType::TypeHard : AiType::TypeEasy;
    LoadArena();
  }
  co_await EndOfFrame();
}

void FightSceneManager::ShowResultPanel() {
  // Without its result panel the match would stop here for good: hand back instead.
  if (!evaluatePanelPre) {
    Log::Error("FightSceneManager '" + gameObject().name + "': no result panel template; back to the title");
    BackToTitle();
    return;
  }
  GameObject* camera = cameraTran.Get();
  GameObject* panel = world().Instantiate(*evaluatePanelPre, camera ? &camera->transform() : nullptr);
  if (!panel) {
    Log::Error("FightSceneManager: the result panel could not be made; back to the title");
    BackToTitle();
    return;
  }
  if (!camera) Log::Warning("FightSceneManager: no main camera to hold the result panel");
  resultPanel_ = panel;
  // Local to the camera, so the panel keeps a fixed offset from it; without a camera the same
  // numbers are world coordinates.
  panel->transform().SetLocalPosition({0, 0, 10});
  EvaluatePanel* result = panel->GetComponent<EvaluatePanel>();
  if (!result) {
    Log::Error("FightSceneManager: the result panel '" + panel->name + "' has no EvaluatePanel; back to the title");
    BackToTitle();
    return;
  }
  Ref<FightSceneManager> self(this);
  // winCount is 0 to 3 here, one win at most per round, and selects the picture directly.
  result->ShowResult(winCount, [self] {
    if (FightSceneManager* flow = self.Get()) flow->BackToTitle();
  });
}

void FightSceneManager::BackToTitle() {
  MgrLevel* level = App::GetLevel();
  if (!level) {
    Log::Error("FightSceneManager: no scene switcher; the match cannot hand back");
    return;
  }
  if (!level->LoadLevel(kTitleScene, 0, LevelLoadMode::LoadingCacheStreamFadeAsync))
    Log::Warning("FightSceneManager: a scene switch is already under way; \"title\" not requested");
}

// Only x and y follow; z is held at 0, so the camera's own depth does not carry over to the
// scenery.
void FightSceneManager::LateUpdate() {
  if (!isEnvirFollow) return;
  GameObject* envir = commonEnvir.Get();
  GameObject* camera = cameraTran.Get();
  if (!envir || !camera) return;
  const glm::vec3 at = camera->transform().position();
  envir->transform().SetPosition({at.x, at.y, 0});
}

}  // namespace dino
