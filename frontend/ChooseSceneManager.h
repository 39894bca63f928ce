#pragma once
// The world menu's buttons: the first accepted tap records the world, ends the menu music
// and leaves for that world's tutorial.
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class ChooseSceneManager : public Behaviour {
 public:
  static constexpr float kSwitchWait = 0.5f;
  static constexpr const char* kMusic = "bgm_logo";

  std::vector<Ref<GameObject>> sceneBtns;
  bool sceneChosen = false;

  static void Describe(Fields<ChooseSceneManager>& f) { f.Add("sceneBtns", &ChooseSceneManager::sceneBtns); }

  void Start() override;
  void OnSceneClick(GameObject* button);

  // A world's tutorial scene: its name followed by "teach".
  static std::string TutorialScene(ThemeType theme);

 private:
  Routine GoToTutorial();
  std::string tutorialScene_;  // of the accepted tap
};

}  // namespace dino
