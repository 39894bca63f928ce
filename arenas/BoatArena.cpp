/*
 * Gives the boat arenas their cannon wind-up, shot and reset, while the loop that times the shots
 * comes from MatchArena.
 */
#include "arenas/BoatArena.h"

#include "core/App.h"
#include "core/MgrAudio.h"

namespace dino {

void QueueGunAnimation(const std::vector<Ref<SkeletonAnimation>>& guns, int index, const char* name,
                       const std::string& where) {
  // The bounds test comes before the access, so a bad index and an empty reference both end in the
  // warning.
  SkeletonAnimation* gun = index >= 0 && index < static_cast<int>(guns.size()) ? guns[index].Get() : nullptr;
  if (!gun || !gun->State()) {
    Log::Warning(where + ": no cannon animation " + std::to_string(index) + "; it fires without its kick");
    return;
  }
  gun->State()->AddAnimation(0, name, false, 0);
}

Routine BoatArena::WindUp() {
  // Uses the spawnIndex of the coming shot, so gunAnims must keep the order of the muzzles.
  QueueGunAnimation(gunAnims, spawnIndex, "1", TypeName() + " on '" + gameObject().name + "'");
  co_await Seconds(kWindUp);
}

void BoatArena::SpawnObstacle() {
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("level_1_connon", false, 1, 1, {}, false);
  FireObstacle(ballPre, "Obstacle_LifeBelt", fireForce);
}

Routine BoatArena1::OpenArena(int index) { return OpenWithMusic(index, "bgm_level_1&2", "level_1_background"); }

void BoatArena2::ResetArena() {
  // A missing part is skipped and the other is still levelled.
  for (const Ref<GameObject>& part : {boatBase, boat2})
    if (GameObject* o = part.Get()) o->transform().SetLocalEulerAngles({0, 0, 0});
  spawnIndex = 0;
}

}  // namespace dino
