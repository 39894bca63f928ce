#pragma once
// Seabed arena 1: an octopus that idles and, every 3.6 s, spits a burst of bubbles with a
// spitting sound. Opening the arena starts the seabed music and puts the paws upright.
#include <vector>

#include "arenas/SeabedArena.h"
#include "objects/Bubble.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

class SeabedArena1 : public SeabedArena {
 public:
  std::vector<Ref<GameObject>> paws;  // turned back to upright when the arena opens
  Ref<SkeletonAnimation> octopusAnim;  // "daiji" (idle, looped) and "tupaopao" (spitting)
  Ref<Bubble> bubble;                  // the burst spawner at its mouth

  static constexpr float kIdle = 3;
  static constexpr float kSpit = 0.6f;
  static constexpr const char* kOctopusLoop = "OctopusLoop";

  static void Describe(Fields<SeabedArena1>& f) {
    f.Inherit<SeabedArena>()
        .Add("paws", &SeabedArena1::paws)
        .Add("octopusAnim", &SeabedArena1::octopusAnim)
        .Add("bubble", &SeabedArena1::bubble);
  }

  Routine OpenArena(int index) override;
  void ResetArena() override;

 protected:
  void StartHazards() override;

 private:
  Routine OctopusLoop();
};

}  // namespace dino
