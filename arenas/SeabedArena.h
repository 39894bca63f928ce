#pragma once
// What the three seabed match arenas share: clam shells that emit drifting bubbles and fish
// that swim to and fro, all started when both cars are seated and left going after the
// round (the camera has moved on by then). Each arena adds its own creatures.
#include <vector>

#include "arenas/MatchArena.h"
#include "objects/BubbleFactory.h"
#include "objects/FishMove.h"

namespace dino {

class SeabedArena : public MatchArena {
 public:
  std::vector<Ref<BubbleFactory>> bubbleFactorys;  // the clams
  std::vector<Ref<FishMove>> fishMoves;            // may stand inactive until the round starts

  static void Describe(Fields<SeabedArena>& f) {
    f.Inherit<MatchArena>()
        .Add("bubbleFactorys", &SeabedArena::bubbleFactorys)
        .Add("fishMoves", &SeabedArena::fishMoves);
  }

 protected:
  void StartClams();
  // Shows each fish and sets it swimming.
  void StartFish();
};

}  // namespace dino
