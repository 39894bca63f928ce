#pragma once
// The controller of a match scene: three rounds, one per arena panel. It picks the enemy
// drivers and cars of the whole match, opens one arena after the other while the camera
// glides to it, clears the last round's objects on arrival and has the arena spawn the cars,
// counts the rounds won, sets the next enemy's difficulty by the last round and, after the
// third, shows the result panel, which hands back to the title scene.
#include <memory>
#include <string>
#include <vector>

#include "match/CarEnums.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"

namespace dino {

class PanelManager;

class FightSceneManager : public Behaviour {
 public:
  static constexpr int kRounds = 3;
  static constexpr float kRoundEndWait = 1.0f;  // game seconds from a car out to the next step
  static constexpr const char* kTitleScene = "title";
  // Logged when the panels run out before the match is over.
  static constexpr const char* kNoSceneSwitchError = "结束了，但没有跳转场景";

  Ref<PanelManager> mPanel;
  Ref<GameObject> carBase;
  Ref<GameObject> propBase;
  Ref<GameObject> commonEnvir;  // scenery shared by the arenas; may be empty
  std::shared_ptr<Prefab> evaluatePanelPre;
  Ref<GameObject> cameraTran;
  int roundNo = 1;
  int winCount = 0;
  bool isRoundOver = false;
  int arenaIndex = 0;
  bool isMatchOver = false;
  AiType aiType = AiType::TypeNormal;
  bool lastRoundWon = false;
  bool isEnvirFollow = false;
  std::vector<int> dinoOrder;
  int dinoCursor = 0;
  std::vector<int> carOrder;
  int carCursor = 0;

  static void Describe(Fields<FightSceneManager>& f);

  // True from the moment a car is out until the next arena's drivers are seated. Kept
  // across scene switches (per world, like a static).
  static bool isStageOver();
  static void SetStageOver(bool over);

  void Start() override;
  void LateUpdate() override;

  void StopShootSound();
  void LoadArena();
  void ShowArena();
  void StartArena();
  void ClearArena();
  void OnArenaReady();
  void OnCarOut(const std::string& carName);
  void BackToTitle();

  // The result panel made after the last round; empty before.
  GameObject* resultPanel() const { return resultPanel_.Get(); }

 private:
  Routine RoundEndRoutine();
  Routine ArriveWithoutCamera();
  void ShowResultPanel();

  Ref<GameObject> resultPanel_;
};

struct FightSceneStatics {
  bool isStageOver = false;
};

}  // namespace dino
