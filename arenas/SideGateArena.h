#pragma once
// A plain match arena: it starts its world's music and ambience when opened and, once both
// drivers are seated, opens both side gates (and the prop waves, when it has a PropManager).
// It has no hazards of its own; it serves a world until that world's own arena scripts come.
#include <string>

#include "match/ArenaPanel.h"

namespace dino {

class SideGateArena : public ArenaPanel {
 public:
  std::string music;     // looped music started when the arena opens; empty for none
  std::string ambience;  // looped ambience started with it; empty for none
  bool moveUp = true;    // the cars rise out of their gates (false: they sink into place)

  static void Describe(Fields<SideGateArena>& f) {
    f.Inherit<ArenaPanel>()
        .Add("music", &SideGateArena::music)
        .Add("ambience", &SideGateArena::ambience)
        .Add("moveUp", &SideGateArena::moveUp);
  }

  Routine OpenArena(int index) override;
  void SetArenaRunning(bool running) override;
};

}  // namespace dino
