#include "arenas/IndianArenaTeach.h"

#include "objects/Collider2DEvent.h"
#include "platform/physics/Collider2D.h"

namespace dino {

Routine IndianArenaTeach::OpenArena(int index) { return OpenTutorial(index, "bgm_level_1&2", "level_2_background"); }

void IndianArenaTeach::BindWorldTriggers() {
  GameObject* zone = audioTemp.Get();
  if (!zone) {
    Log::Warning("IndianArenaTeach on '" + gameObject().name + "': no belt zone; the belt stays still");
    return;
  }
  Ref<IndianArenaTeach> self(this);
  Collider2DEvent* relay = Collider2DEvent::GetOrAdd(zone);
  relay->Event_TriggerEnter2D = [self](GameObject* s, Collider2D* c) {
    if (self) self->OnConveyorZoneEnter(s, c);
  };
  relay->Event_TriggerExit2D = [self](GameObject* s, Collider2D* c) {
    if (self) self->OnConveyorZoneExit(s, c);
  };
}

void IndianArenaTeach::OnConveyorZoneEnter(GameObject*, Collider2D* other) {
  if (!other || other->gameObject().name != "Player") return;
  // A car with several colliders on its body enters once per collider: one cycle is enough.
  if (IsRoutineRunning(conveyor::kSwitchLoop)) return;
  StartSwitchLoop(kFirstWait);
}

void IndianArenaTeach::OnConveyorZoneExit(GameObject*, Collider2D* other) {
  if (!other || other->gameObject().name != "Player") return;
  // The belt's own sequences only: the prop car's driver may still be waiting to pop out.
  StopBeltMotion();
  StopBeltSounds();
}

}  // namespace dino
