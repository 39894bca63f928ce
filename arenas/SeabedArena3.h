#pragma once
// Seabed arena 3: paws that swing up over the floor while the round runs, and a cuttlefish
// that darts along its path once the round has started.
#include <vector>

#include "arenas/SeabedArena.h"
#include "objects/CuttlefishMove.h"
#include "objects/PawOrgan.h"

namespace dino {

class SeabedArena3 : public SeabedArena {
 public:
  std::vector<Ref<PawOrgan>> pawOrgans;
  Ref<CuttlefishMove> cuttlefishMove;  // may stand inactive until the round starts

  static void Describe(Fields<SeabedArena3>& f) {
    f.Inherit<SeabedArena>()
        .Add("pawOrgans", &SeabedArena3::pawOrgans)
        .Add("cuttlefishMove", &SeabedArena3::cuttlefishMove);
  }

  // The paws follow the round first, both ways; then the shared gates, creatures and props.
  void SetArenaRunning(bool running) override;

 protected:
  void StartHazards() override;
};

}  // namespace dino
