#pragma once
// The arena panels of a match scene in round order; forwards the match flow's calls to the
// panel of the current round.
#include <functional>
#include <string>
#include <vector>

#include "match/CarEnums.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class ArenaPanel;

class PanelManager : public Behaviour {
 public:
  std::vector<Ref<GameObject>> allArenaPanel;  // each carries an ArenaPanel script
  int panelIndex = 0;
  Ref<ArenaPanel> currentPanel;
  AiType aiType = AiType::TypeNormal;

  static void Describe(Fields<PanelManager>& f) { f.Add("allArenaPanel", &PanelManager::allArenaPanel); }

  // Shows the panel at index and starts its opening sequence here. An index outside the list
  // (or a panel without an arena script) opens nothing and keeps the current panel.
  void OpenPanel(int index, AiType ai);
  void SetupArena(GameObject* carBase, GameObject* propBase, std::function<void(const std::string&)> onCarOut);
  void SpawnCars(std::function<void()> onCarsReady);
  void SetArenaRunning(bool running);
  // From the second panel on, every panel but the current one is hidden.
  void HideOtherPanels();
  void StopCars();

  int PanelCount() const { return static_cast<int>(allArenaPanel.size()); }
  GameObject* PanelObject(int index) const;

 private:
  // The current panel for a forwarded call; logs the call it could not forward.
  ArenaPanel* Current(const char* call);
};

}  // namespace dino
