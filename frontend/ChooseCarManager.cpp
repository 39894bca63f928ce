/*
 * Takes one car choice and leaves for the next scene. Start adds the click listeners and then has
 * the panel set up the scroll, whose callback sets ready; a tap before that is ignored. An
 * accepted tap sets carChosen, which blocks further taps while GoToWorldMenu waits and asks for
 * the level. HopLoop runs beside this and pushes one random car at a time.
 */
#include "frontend/ChooseCarManager.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "core/MgrLevel.h"
#include "platform/ui/UIEventListener.h"

namespace dino {

void ChooseCarManager::Describe(Fields<ChooseCarManager>& f) {
  f.Add("panel", &ChooseCarManager::panel).Add("carBtns", &ChooseCarManager::carBtns);
}

void ChooseCarManager::Start() {
  if (MgrAudio* audio = App::GetAudio()) {
    if (!audio->GetSource("bgm_logo")) audio->PlayMusic("bgm_logo", true, 1, 1);
    audio->PlaySound("transition", 1);
  }
  for (auto& ref : carBtns) {
    if (GameObject* button = ref.Get()) {
      UIEventListener::Get(button)->onClick.Add([self = Ref<ChooseCarManager>(this)](GameObject* tapped) {
        if (ChooseCarManager* m = self.Get()) m->OnCarClick(tapped);
      });
    }
  }
  if (ChooseCarPanel* p = panel.Get()) {
    p->SetupScroll([self = Ref<ChooseCarManager>(this)](bool value) {
      if (ChooseCarManager* m = self.Get()) m->SetReady(value);
    });
  } else {
    Log::Error("ChooseCarManager: no panel; the cars take taps at once");
    ready = true;
  }
  carBodies.clear();
  for (auto& ref : carBtns) {
    GameObject* button = ref.Get();
    // Empty entries are kept, so carBodies lines up with carBtns by index.
    carBodies.push_back(Ref<Rigidbody2D>(button ? button->GetComponent<Rigidbody2D>() : nullptr));
  }
  StartRoutine(HopLoop(), "HopLoop");
}

Routine ChooseCarManager::HopLoop() {
  while (true) {
    co_await Seconds(kHopEvery);
    // Buttons may lack a body or lose it; draw among those that are there.
    std::vector<Rigidbody2D*> live;
    for (auto& body : carBodies)
      if (Rigidbody2D* b = body.Get()) live.push_back(b);
    // The loop waits before it looks again, so an empty list does not make it spin.
    if (live.empty()) continue;
    Rigidbody2D* chosen = live[static_cast<size_t>(world().random().Range(0, static_cast<int>(live.size())))];
    chosen->AddForce({0, kHopForce});
  }
}

void ChooseCarManager::OnCarClick(GameObject* button) {
  if (!ready || carChosen) return;
  // Sound and bounce come before ChooseCar checks the name, so a button named after no kind can
  // still bounce but does not end the choice.
  if (ChooseCarPanel* p = panel.Get()) p->PlayCarSound(button);
  ChooseCar(button);
}

void ChooseCarManager::ChooseCar(GameObject* button) {
  auto kind = ChooseCarPanel::KindOf(button);
  if (!kind) return;  // the name is the only link to a car kind
  carChosen = true;
  if (MgrData* data = App::GetData()) data->userChooseCar = *kind;
  StartRoutine(GoToWorldMenu(), "GoToWorldMenu");
}

Routine ChooseCarManager::GoToWorldMenu() {
  co_await Seconds(kSwitchWait);
  MgrLevel* level = App::GetLevel();
  // A missing level manager counts as a refusal. The recorded car stays in MgrData until the next
  // accepted tap overwrites it.
  if (!level || !level->LoadLevel(kNextScene, 0, LevelLoadMode::LoadingCacheStreamFadeAsync)) {
    Log::Warning("ChooseCarManager: the switch to the world menu was refused; cars take taps again");
    carChosen = false;
  }
}

}  // namespace dino
