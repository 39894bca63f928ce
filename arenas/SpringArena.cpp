/*
 * Gives the spring arenas their music and their own hazards on top of the shared match arena. The
 * base's opening runs first, then the balloon arenas hook the pop to the firecracker's end. The
 * gate and cannon code fills in hooks for starting, stopping and firing.
 */
#include "arenas/SpringArena.h"

#include "core/App.h"
#include "core/MgrAudio.h"

namespace dino {

namespace {
constexpr const char* kMusic = "bgm_level_1&2";
constexpr const char* kAmbience = "level_2_background";
}  // namespace

Routine SpringBalloonArena::OpenArena(int index) {
  co_await OpenWithMusic(index, kMusic, kAmbience);
  Firecracker* string = m_fireCracker.Get();
  if (!string) co_return;  // set off and burnt in an earlier opening: the balloon has popped
  Ref<SpringBalloonArena> self(this);
  string->AddEndHandler([self] {
    if (self) self->PopBalloon();
  });
}

void SpringBalloonArena::PopBalloon() {
  SkeletonAnimation* balloon = skel_balloon.Get();
  if (!balloon) {
    Log::Warning(TypeName() + " on '" + gameObject().name + "': no balloon to pop");
    return;
  }
  // Takes over track 0 and plays once, without looping.
  if (balloon->State()) balloon->State()->SetAnimation(0, "boom", false);
  if (balloon->transform().childCount() > 0) balloon->transform().GetChild(0)->gameObject().SetActive(true);
}

Routine SpringArena2::OpenArena(int index) { return OpenWithMusic(index, kMusic, kAmbience); }

void SpringArena2::StartHazards() {
  if (RedPacketGate* gate = m_gate.Get())
    gate->StartGateWatch();
  else
    Log::Error("SpringArena2 on '" + gameObject().name + "': no red-packet gate");
}

void SpringArena2::StopHazards() {
  // Silent without a gate, since StartHazards has already logged it.
  if (RedPacketGate* gate = m_gate.Get()) gate->StopGateWatch();
}

Routine SpringArena3::WindUp() {
  if (spawnIndex < static_cast<int>(gunAnims.size()))
    if (SkeletonAnimation* gun = gunAnims[spawnIndex].Get(); gun && gun->State())
      gun->State()->AddAnimation(0, "usethis", false, 0);
  // The wait also runs when spawnIndex has no gun, such as index 2 with two guns, so the shot
  // keeps its timing.
  co_await Seconds(kWindUp);
}

void SpringArena3::SpawnObstacle() {
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("level_1_connon", false, 1, 1, {}, false);
  FireObstacle(ballPre, "Obstacle_SpringBall", fireForce);
}

}  // namespace dino
