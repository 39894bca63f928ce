/*
 * Runs two independent firing loops, the counted one from MatchArena and a side loop of its own.
 * They share fireForce and the shot sound but keep separate indices, spawnIndex and sideGunIndex.
 * Each side shot also starts a rocking of the boat, which reads the index of the cannon that just
 * fired.
 */
#include "arenas/BoatArena3.h"

#include <glm/geometric.hpp>

#include "arenas/BoatArena.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

std::string BoatArena3::Where() const { return "BoatArena3 on '" + gameObject().name + "'"; }

// The upper bound is left out, giving 0 to 3.
int BoatArena3::RandomSideGun() { return world().random().Range(0, kSideGuns); }

void BoatArena3::ResetArena() {
  if (GameObject* boat = boatBase.Get()) boat->transform().SetLocalEulerAngles({0, 0, 0});
  spawnIndex = 0;
  sideGunIndex = RandomSideGun();
}

void BoatArena3::StartHazards() {
  StartObstacleLoop(kFirstWait, kShotGap);
  // Replacing by name keeps a second start from running two side loops at once.
  StartRoutine(SideCannonLoop(), kSideCannonLoop, RoutineStart::ReplaceByName);
}

// A rocking under way runs to its end.
void BoatArena3::StopHazards() {
  StopObstacleLoop();
  StopRoutine(kSideCannonLoop);
}

Routine BoatArena3::WindUp() {
  QueueGunAnimation(gunAnims1, spawnIndex, "1", Where());
  co_await Seconds(kWindUp);
}

// No cap: the side cannons fire whatever the obstacle count.
Routine BoatArena3::SideCannonLoop() {
  // The first side shot falls at 8 + 0.8 = 8.8 s, and later ones follow every 0.8 + 15 = 15.8 s,
  // give or take a frame.
  co_await Seconds(kSideFirstWait);
  while (true) {
    QueueGunAnimation(gunAnims2, sideGunIndex, "1", Where());
    co_await Seconds(kWindUp);
    SpawnObstacle(false);
    co_await Seconds(kShotGap);
    // Picked only after the gap, so animation, ball and recoil of one shot use the same cannon.
    sideGunIndex = RandomSideGun();
  }
}

void BoatArena3::SpawnObstacle(bool firstGroup) {
  if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot("level_1_connon", 1, 1, false);
  if (firstGroup) {
    FireObstacle(ballPre1, "Obstacle_LifeBelt", fireForce);
    return;
  }
  FireSideBall();
  // The boat rocks even when the ball was skipped.
  StartRoutine(BoatRecoil(), kBoatRecoil, RoutineStart::ReplaceByName);
}

// An uncounted ball, its name left as the copy's.
void BoatArena3::FireSideBall() {
  GameObject* point =
      sideGunIndex >= 0 && sideGunIndex < static_cast<int>(gunsPos2.size()) ? gunsPos2[sideGunIndex].Get() : nullptr;
  GameObject* base = propBase.Get();
  if (!point || !ballPre2 || !base) {
    Log::Warning(Where() + ": side cannon " + std::to_string(sideGunIndex) +
                 (!point ? " has no muzzle" : !ballPre2 ? " has no ball" : " has no prop root") + "; shot skipped");
    return;
  }
  GameObject* ball = world().Instantiate(*ballPre2, point->transform().position(), glm::quat(1, 0, 0, 0), &base->transform());
  if (!ball) return;
  Rigidbody2D* body = ball->GetComponent<Rigidbody2D>();
  if (!body) {
    Log::Error(Where() + ": the side ball '" + ballPre2->path + "' has no body; shot skipped");
    world().Destroy(ball);
    return;
  }
  glm::vec2 up(point->transform().up());
  // Dropping z can shorten the vector, so it is normalised to keep the force equal for each
  // muzzle. A zero vector is left as it is, because normalising it would divide by zero.
  if (glm::length(up) > 0) up = glm::normalize(up);
  body->AddForce(up * fireForce);
}

// The cannons 0 and 1 tip the boat one way, 2 and 3 the other, for a second of steps.
Routine BoatArena3::BoatRecoil() {
  const double start = world().time().time;
  // Fixed at the start, so a later pick cannot turn a rocking around.
  const float direction = sideGunIndex <= 1 ? -1.f : 1.f;
  GameObject* boat = boatBase.Get();
  Ref<Rigidbody2D> body = boat ? boat->GetComponent<Rigidbody2D>() : nullptr;
  if (!body) {
    Log::Warning(Where() + ": the boat has no body; it does not rock");
    co_return;
  }
  // The reference is tested at each step because the boat may be destroyed during the wait.
  while (body && world().time().time - start < kRockTime) {
    body->AddTorque(direction * static_cast<float>(rotateRecoil));
    co_await PhysicsStep();
  }
}

}  // namespace dino
