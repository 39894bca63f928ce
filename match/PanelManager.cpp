/*
 * Keeps track of the open arena panel and passes the match flow's calls on to it. OpenPanel comes
 * first: it sets currentPanel, which the forwarding methods reach through Current, and the AI type
 * that SpawnCars hands over later. Without an open panel those calls log an error and do nothing,
 * so their callbacks are not run.
 */
#include "match/PanelManager.h"

#include "match/ArenaPanel.h"

namespace dino {

GameObject* PanelManager::PanelObject(int index) const {
  if (index < 0 || index >= PanelCount()) return nullptr;
  return allArenaPanel[index].Get();
}

void PanelManager::OpenPanel(int index, AiType ai) {
  panelIndex = index;
  aiType = ai;
  GameObject* panel = PanelObject(index);
  if (!panel) {
    Log::Warning("PanelManager: no arena panel " + std::to_string(index) + "; nothing opened");
    return;
  }
  panel->SetActive(true);
  ArenaPanel* arena = panel->GetComponent<ArenaPanel>();
  if (!arena) {
    Log::Error("PanelManager: panel '" + panel->name + "' has no arena script; nothing opened");
    return;
  }
  // Set before the routine starts, so calls made during the opening already reach the new panel.
  currentPanel = arena;
  StartRoutine(arena->OpenArena(index), "OpenArena");
}

ArenaPanel* PanelManager::Current(const char* call) {
  ArenaPanel* arena = currentPanel.Get();
  if (!arena) Log::Error(std::string("PanelManager.") + call + ": no arena panel is open; skipped");
  return arena;
}

void PanelManager::SetupArena(GameObject* carBase, GameObject* propBase,
                              std::function<void(const std::string&)> onCarOut) {
  if (ArenaPanel* arena = Current("SetupArena")) arena->SetupArena(carBase, propBase, std::move(onCarOut), false);
}

void PanelManager::SpawnCars(std::function<void()> onCarsReady) {
  if (ArenaPanel* arena = Current("SpawnCars")) arena->SpawnCars(aiType, std::move(onCarsReady));
}

void PanelManager::SetArenaRunning(bool running) {
  if (ArenaPanel* arena = Current("SetArenaRunning")) arena->SetArenaRunning(running);
}

// With index 2 of four panels open, 0, 1 and 3 are switched off; at index 0 nothing is touched.
void PanelManager::HideOtherPanels() {
  if (panelIndex == 0) return;
  for (int i = 0; i < PanelCount(); ++i)
    if (i != panelIndex)
      if (GameObject* panel = allArenaPanel[i].Get()) panel->SetActive(false);
}

void PanelManager::StopCars() {
  if (ArenaPanel* arena = Current("StopCars")) arena->StopCars();
}

}  // namespace dino
