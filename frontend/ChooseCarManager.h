#pragma once
// The car menu: a row of car buttons that hop now and then; taps count once the camera has
// shown the row, the first accepted car is recorded and the world menu follows.
#include <vector>

#include "frontend/ChooseCarPanel.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

class ChooseCarManager : public Behaviour {
 public:
  static constexpr const char* kNextScene = "choosescene";
  static constexpr float kSwitchWait = 0.8f;
  static constexpr float kHopEvery = 2.f;
  static constexpr float kHopForce = 400.f;

  Ref<ChooseCarPanel> panel;
  std::vector<Ref<GameObject>> carBtns;
  bool ready = false;
  std::vector<Ref<Rigidbody2D>> carBodies;
  bool carChosen = false;

  static void Describe(Fields<ChooseCarManager>& f);

  void Start() override;
  void SetReady(bool value) { ready = value; }
  void OnCarClick(GameObject* button);
  void ChooseCar(GameObject* button);

 private:
  Routine HopLoop();
  Routine GoToWorldMenu();
};

}  // namespace dino
