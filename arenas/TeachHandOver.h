#pragma once
// Runs a world's tutorial scene until its own scene manager exists: sets the panel up in
// tutorial mode, opens it, makes the player's car, points the camera at it once its driver is
// seated and, when the player's car is reported out (through the end gate or the pocket),
// loads the world's match scene 0.4 s later. Other cars out are ignored.
#include <string>

#include "match/ArenaPanel.h"
#include "match/CameraFollow.h"
#include "platform/data/Fields.h"

namespace dino {

class TeachHandOver : public Behaviour {
 public:
  Ref<GameObject> mPanelBase;
  Ref<GameObject> carBase;
  Ref<GameObject> propBase;
  Ref<CameraFollow> mCamera;
  std::string nextSceneName;
  Ref<ArenaPanel> arenaPanel;

  static constexpr float kHandOverDelay = 0.4f;

  static void Describe(Fields<TeachHandOver>& f) {
    f.Add("mPanelBase", &TeachHandOver::mPanelBase)
        .Add("carBase", &TeachHandOver::carBase)
        .Add("propBase", &TeachHandOver::propBase)
        .Add("mCamera", &TeachHandOver::mCamera)
        .Add("nextSceneName", &TeachHandOver::nextSceneName);
  }

  void Start() override;
  void OnCarEvent(const std::string& carName);
  void FollowPlayer();

 private:
  Routine LoadNextScene();
};

}  // namespace dino
