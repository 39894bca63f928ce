#pragma once
// Indian arena 3: the reversing conveyor belt. 5 s after the gates start the round the belt
// starts in a random direction and reverses every tasselsTimeSpan seconds, turning the face
// above it each time. When the round ends the belt keeps its last direction until the
// arena is put away.
#include "arenas/IndianConveyor.h"
#include "arenas/MatchArena.h"

namespace dino {

class IndianArena3 : public IndianConveyor<MatchArena> {
 public:
  Ref<GameObject> rotateFace;  // turns round at each reversal

  static constexpr float kFirstWait = 5;
  static constexpr float kFaceTurn = 3;  // seconds for one turn of the face

  static void Describe(Fields<IndianArena3>& f) {
    f.Inherit<MatchArena>();
    DescribeBelt(f);
    f.Add("rotateFace", &IndianArena3::rotateFace);
  }

  void ResetArena() override;
  // Put away with the belt still running: it falls silent with it.
  void OnDisable() override;

 protected:
  void StartHazards() override { StartSwitchLoop(kFirstWait); }
  void StopHazards() override { StopRoutine(conveyor::kSwitchLoop); }
  void TurnFace(bool forward) override;
};

}  // namespace dino
