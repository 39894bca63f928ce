/*
 * Resets and silences the belt and turns the face, reusing the tween already on it.
 */
#include "arenas/IndianArena3.h"

#include "platform/ui/UITweener.h"

namespace dino {

void IndianArena3::ResetArena() {
  // Routines stop first, so none is left to start a sound again after the silence.
  StopAllRoutines();
  StopBeltSounds();
  conveyorRunning = false;
}

void IndianArena3::OnDisable() {
  StopAllRoutines();
  StopBeltSounds();
}

void IndianArena3::TurnFace(bool forward) {
  GameObject* face = rotateFace.Get();
  if (!face) return;
  auto* turn = face->GetComponent<TweenRotation>();
  if (!turn) {
    turn = face->AddComponent<TweenRotation>();
    turn->ignoreTimeScale = false;
  }
  // Forward turns from 360 down to 0, reverse from 0 up to 359.
  turn->from = {0, 0, forward ? 360.f : 0.f};
  turn->to = {0, 0, forward ? 0.f : 359.f};
  turn->duration = kFaceTurn;
  turn->style = TweenStyle::Once;
  turn->delay = 0;
  turn->PlayForward();
  turn->ResetToBeginning();
  turn->PlayForward();
}

}  // namespace dino
