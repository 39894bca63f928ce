#include "core/QuitApp.h"

#include "core/App.h"
#include "core/BackLevelTarget.h"
#include "core/MgrLevel.h"
#include "core/MgrResource.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UIRoot.h"

namespace dino {

void QuitApp::Describe(Fields<QuitApp>& f) {
  f.Add("_BackType", &QuitApp::backType).Add("LevelName", &QuitApp::LevelName);
}

void QuitApp::Update() {
  auto* input = world().GetSystem<InputSystem>();
  if (!input) return;
  if (input->BackPressed()) armed_ = true;
  if (!input->BackHeld()) armed_ = false;
  if (!armed_) return;
  switch (backType) {
    case BackType::Quit:
      world().RequestQuit();
      break;
    case BackType::EXP:
      // One dialog per press: a key still held after the dialog was cancelled opens no other.
      if (!page_) OpenConfirmPage();
      armed_ = false;
      break;
    case BackType::Defult:
    case BackType::Title:
      // Refused while a switch runs; the held key asks again next frame. An accepted switch
      // takes this object away.
      if (auto* level = App::GetLevel()) level->LoadLevel(LevelName, 0, LevelLoadMode::LoadingCacheStreamFadeAsync);
      break;
  }
}

void QuitApp::OpenConfirmPage() {
  UIRoot* root = UIRoot::Find(world());
  if (!root) {
    Log::Error("QuitApp: no UI root in this scene for the leave dialog");
    armed_ = false;
    return;
  }
  MgrResource* resources = App::GetResource();
  auto prefab = resources ? resources->Load<Prefab>(kConfirmTemplate, ResourceRoot::Root) : nullptr;
  if (!prefab) {
    Log::Error(std::string("QuitApp: no template ") + kConfirmTemplate);
    armed_ = false;
    return;
  }
  GameObject* copy = root->AddChild(*prefab);
  if (!copy) return;
  page_ = Ref<GameObject>(copy);
  for (auto* target : copy->GetComponentsInChildren<BackLevelTarget>(true)) target->SetBackLevelName(LevelName);
}

}  // namespace dino
