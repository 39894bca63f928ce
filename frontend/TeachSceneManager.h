#pragma once
// Runs a world's tutorial scene: sets its arena panel up in tutorial mode, opens it, spawns
// the player's car, points the camera at the car once its driver is seated, and loads the
// world's match scene soon after the player's car is reported out.
#include <string>

#include "match/ArenaPanel.h"
#include "match/CameraFollow.h"
#include "objects/TeleportActive.h"  // completes the arena panel's gate fields for its Describe
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class TeachSceneManager : public Behaviour {
 public:
  static constexpr float kLeaveWait = 0.4f;
  static constexpr const char* kFallbackScene = "title";

  Ref<GameObject> mPanelBase;
  Ref<GameObject> carBase;
  Ref<GameObject> propBase;
  Ref<CameraFollow> mCamera;
  std::string nextSceneName;
  Ref<ArenaPanel> arenaPanel;

  static void Describe(Fields<TeachSceneManager>& f);

  void Start() override;
  void OnCarEvent(const std::string& carName);
  void FollowPlayer();

 private:
  void StartTutorial();
  Routine LoadNextScene();
};

}  // namespace dino
