#pragma once
// The spring tutorial: the common tutorial frame and nothing else.
#include "arenas/TeachArena.h"

namespace dino {

class SpringArenaTeach : public TeachArena {
 public:
  static void Describe(Fields<SpringArenaTeach>& f) { f.Inherit<TeachArena>(); }
  Routine OpenArena(int index) override { return OpenTutorial(index, "bgm_level_1&2", "level_2_background"); }
};

}  // namespace dino
