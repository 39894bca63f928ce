/*
 * Each enable starts a named wait that ends by playing the alpha tween forward.
 */
#include "objects/BrokenCellHide.h"

#include "core/GlobalFuncManager.h"

namespace dino {

void BrokenCellHide::Start() {
  if (!fade) fade = gameObject().GetComponent<TweenAlpha>();
}

void BrokenCellHide::OnEnable() {
  // Replacing by name makes a quick hide and show begin the full delay again instead of leaving
  // two waits running.
  StartRoutine(FadeLater(), "FadeLater", RoutineStart::ReplaceByName);
}

Routine BrokenCellHide::FadeLater() {
  co_await Seconds(delay);
  // The first showing comes before Start.
  if (!fade) fade = gameObject().GetComponent<TweenAlpha>();
  if (!fade) {
    Log::Warning("BrokenCellHide on '" + gameObject().name + "': no alpha tween to fade with");
    co_return;
  }
  GlobalFuncManager::PlayTweenForward(fade.Get());
}

}  // namespace dino
