/*
 * Opens the first seabed arena with its music and levels its paws, then runs the octopus beside
 * the shared clams and fish. The octopus loop has no exit of its own, so it spits for as long as
 * its routine lives.
 */
#include "arenas/SeabedArena1.h"

#include "core/App.h"
#include "core/MgrAudio.h"

namespace dino {

Routine SeabedArena1::OpenArena(int index) { return OpenWithMusic(index, "bgm_level_3&4", "level_3_background"); }

void SeabedArena1::ResetArena() {
  for (const auto& p : paws)
    if (GameObject* paw = p.Get()) paw->transform().SetLocalEulerAngles({0, 0, 0});
}

// The octopus, the clams and the fish go on after the round: nothing to stop.
void SeabedArena1::StartHazards() {
  if (!octopusAnim) Log::Warning("SeabedArena1 on '" + gameObject().name + "': no octopus; it will not spit");
  // Starting again replaces the running loop, so two never spit at once.
  StartRoutine(OctopusLoop(), kOctopusLoop, RoutineStart::ReplaceByName);
  StartClams();
  StartFish();
}

Routine SeabedArena1::OctopusLoop() {
  while (true) {
    SkeletonAnimation* octopus = octopusAnim.Get();
    // Queued rather than set, so a spit still playing can finish before the idle begins.
    if (octopus && octopus->State()) octopus->State()->AddAnimation(0, "daiji", true, 0);
    co_await Seconds(kIdle);
    // Fetched again because the octopus may be gone after the wait.
    octopus = octopusAnim.Get();
    if (octopus && octopus->State()) octopus->State()->SetAnimation(0, "tupaopao", false);
    co_await Seconds(kSpit);
    if (MgrAudio* audio = App::GetAudio())
      audio->PlayRandom({"octopus_spit_bubbles_1", "octopus_spit_bubbles_2", "octopus_spit_bubbles_3",
                         "octopus_spit_bubbles_4"},
                        false);
    if (Bubble* mouth = bubble.Get()) mouth->Activate();
  }
}

}  // namespace dino
