/*
 * Runs a three-step sequence whose steps are registered by name and never call one another, so the
 * chain depends on the callbacks bound to the end of each display. Empty laser and part references
 * are skipped, and the rest still switch.
 */
#include "objects/BreakStage.h"

#include "core/App.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrAudio.h"
#include "objects/PieceWave.h"

namespace dino {

void BreakStage::Describe(Fields<BreakStage>& f) {
  f.Add("gunsRotates", &BreakStage::gunsRotates)
      .Add("lasers", &BreakStage::lasers)
      .Add("hideParts", &BreakStage::hideParts)
      .Add("breakBase", &BreakStage::breakBase)
      .Method("Activate", &BreakStage::Activate)
      .Method("RotateCallBack", &BreakStage::RotateCallBack)
      .Method("LaserCallBack", &BreakStage::LaserCallBack);
}

void BreakStage::Activate() {
  // With no gun there is no turn whose end could call RotateCallBack, so the sequence would stop
  // here.
  if (gunsRotates.empty()) Log::Warning("BreakStage on '" + gameObject().name + "': no guns to turn");
  for (auto& gun : gunsRotates) GlobalFuncManager::PlayTweenForward(gun.Get());
}

void BreakStage::RotateCallBack() {
  MgrAudio* audio = App::GetAudio();
  for (auto& laser : lasers) {
    GameObject* beam = laser.Get();
    if (!beam) continue;
    beam->SetActive(true);
    if (audio) audio->PlayOneShot("laser_Gun");  // one each: two lasers are heard as two
  }
}

void BreakStage::LaserCallBack() {
  // Set before breakBase is checked, so IsBroken reports true even when no piece can fall.
  broken_ = true;
  for (auto& part : hideParts)
    if (GameObject* o = part.Get()) o->SetActive(false);
  Transform* base = breakBase.Get();
  if (!base) {
    Log::Error("BreakStage on '" + gameObject().name + "': no breakBase; the stage cannot fall");
  } else {
    // The broken stage may wait hidden behind the intact one.
    if (!base->gameObject().activeSelf()) base->gameObject().SetActive(true);
    PieceWave wave;
    wave.everyPhysicsStep = true;
    StartRoutine(BreakPieces(Ref<Transform>(base), wave), "BreakPieces");
  }
  // Outside the branch above, so the break is heard even when breakBase is missing.
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("level_4_break_road", 1);
}

}  // namespace dino
