/*
 * Joins the car buttons to the menu camera and to their sounds. SetupScroll passes the panel's
 * edge values and the ready callback on to the camera. For a tap, KindOf turns the button's object
 * name into a CarType and SelectSound maps that to a sound name, so renaming a button object
 * changes what it stands for.
 */
#include "frontend/ChooseCarPanel.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrTool.h"

namespace dino {

void ChooseCarPanel::Describe(Fields<ChooseCarPanel>& f) {
  f.Add("mChooseCamera", &ChooseCarPanel::mChooseCamera)
      .Add("leftEdge1", &ChooseCarPanel::leftEdge1)
      .Add("initLeft1", &ChooseCarPanel::initLeft1)
      .Add("rightEdge1", &ChooseCarPanel::rightEdge1)
      .Add("showRightEdge", &ChooseCarPanel::showRightEdge);
}

void ChooseCarPanel::SetupScroll(ChooseCamera::ReadyCallback onReady) {
  ChooseCamera* camera = mChooseCamera.Get();
  if (!camera) {
    // Without a camera nothing would ever make the menu ready.
    Log::Error("ChooseCarPanel: no menu camera");
    // Reports ready before SetupScroll returns, so a caller must have the state its callback uses
    // prepared beforehand.
    if (onReady) onReady(true);
    return;
  }
  // CameraAnchor::Left makes initLeft1 the position of the left screen edge at the start, not of
  // the camera centre.
  camera->SetupScroll(leftEdge1, rightEdge1, initLeft1, CameraAnchor::Left, true, std::move(onReady), showRightEdge);
}

std::optional<CarType> ChooseCarPanel::KindOf(const GameObject* button) {
  if (!button) return std::nullopt;
  auto kind = EnumFromName<CarType>(button->name);
  if (!kind) Log::Warning("car button '" + button->name + "' is named after no car kind");
  return kind;
}

const char* ChooseCarPanel::SelectSound(CarType kind) {
  // Several kinds share one sound, such as the five machines; a kind that falls to the default
  // gives null, which PlaySelectSound takes as silence.
  switch (kind) {
    case CarType::ambulancecarred:
    case CarType::policecarred:
    case CarType::fireenginered:
    case CarType::truckred:
      return "car_horn";
    case CarType::tractorred:
    case CarType::forklifered:
    case CarType::dustcartred:
    case CarType::excavatorred:
    case CarType::drillred:
      return "select_machine";
    case CarType::tyrayellow:
      return "select_tyrannosaurus";
    case CarType::tricred:
      return "select_triceratops";
    case CarType::spacecarred:
      return "select_fly_car";
    case CarType::cokecarred:
      return "select_cola";
    case CarType::duckcaryellow:
      return "select_duck";
    case CarType::rocketcarred:
      return "select_rocket";
    case CarType::dragonred:
      return "click_dragon";
    case CarType::pigred:
      return "click_pig";
    case CarType::lionred:
      return "click_lion";
    default:
      return nullptr;
  }
}

void ChooseCarPanel::PlaySelectSound(CarType kind) {
  const char* sound = SelectSound(kind);
  if (!sound) return;
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound(sound, 1);
}

void ChooseCarPanel::PlayCarSound(GameObject* button) {
  if (auto kind = KindOf(button)) PlaySelectSound(*kind);
  // Runs even when no kind was found, so such a button bounces without a sound.
  if (MgrTool* tool = App::GetTool()) tool->Bounce(button, 0);
}

}  // namespace dino
