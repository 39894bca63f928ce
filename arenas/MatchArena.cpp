/*
 * Runs a match round and the shared obstacle loop. SetArenaRunning calls the StartHazards and
 * StopHazards hooks, from which an arena can start and stop the loop. The loop waits for CapOpen,
 * awaits WindUp, calls SpawnObstacle and then moves spawnIndex on; FireObstacle does the placing,
 * pushing and counting for an arena's SpawnObstacle. spawnIndex stays the same from wind-up to
 * shot, so the point that was prepared is the one that fires.
 */
#include "arenas/MatchArena.h"

#include <glm/geometric.hpp>

#include "arenas/WorldMusic.h"
#include "core/CountedObstacle.h"
#include "core/MgrData.h"
#include "match/PropManager.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

std::string MatchArena::Where() const { return TypeName() + " on '" + gameObject().name + "'"; }

Routine MatchArena::OpenWithMusic(int index, const char* music, const char* ambience) {
  co_await EndOfFrame();
  openIndex = index;
  StartWorldMusic(music, ambience);
  ResetArena();
}

PropManager* MatchArena::FetchPropManager() {
  if (!propManager) propManager = gameObject().GetComponent<PropManager>();
  if (!propManager) Log::Error(Where() + ": no PropManager on the panel; no props this round");
  return propManager.Get();
}

void MatchArena::SetArenaRunning(bool running) {
  if (running) {
    OpenSideGates(GatesMoveUp());
    StartHazards();
    if (PropManager* props = FetchPropManager()) props->SetSpawning(true);
    return;
  }
  StopHazards();
  // Uses the stored reference rather than FetchPropManager, so ending a round that never fetched
  // one neither searches nor logs.
  if (PropManager* props = propManager.Get()) props->SetSpawning(false);
}

std::vector<std::string> MatchArena::Problems() {
  std::vector<std::string> out;
  if (!leftTeleport) out.push_back(Where() + ": no left gate");
  if (!rightTeleport) out.push_back(Where() + ": no right gate");
  if (!gameObject().GetComponent<PropManager>()) out.push_back(Where() + ": no PropManager on the panel");
  if (carInitStructs.size() != 2) out.push_back(Where() + ": needs two spawn records");
  return out;
}

// ---- the obstacle loop ----

const std::vector<Ref<GameObject>>& MatchArena::SpawnPoints() const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::vector<Ref<GameObject>> none;
  return none;
}

bool MatchArena::SpawnPointsUsable() {
  const auto& points = SpawnPoints();
  // The size is tested first; on a shorter list points[1] would read past the end.
  if (points.size() < 2 || !points[0] || !points[1]) {
    Log::Error(Where() + ": needs two spawn points, has " + std::to_string(points.size()) +
               (points.size() >= 2 ? " with one missing" : "") + "; no obstacles this round");
    return false;
  }
  return true;
}

bool MatchArena::CapOpen() const {
  const MgrData* data = App::GetData();
  // With a limit of 3, a count of 2 lets a shot through and a count of 3 holds it; without data
  // the cap stays shut and the loop goes on waiting.
  return data && data->obstacleNum < maxObstacleNum;
}

void MatchArena::AdvanceSpawnIndex() {
  ++spawnIndex;
  if (spawnIndex > 1) spawnIndex = 0;
}

void MatchArena::StartObstacleLoop(float firstWait, float afterShot) {
  // Stopped before the check, so unusable points also end a loop that is already running.
  StopRoutine(kObstacleLoop);
  if (!SpawnPointsUsable()) return;
  StartRoutine(ObstacleLoop(firstWait, afterShot), kObstacleLoop);
}

void MatchArena::StopObstacleLoop() { StopRoutine(kObstacleLoop); }

Routine MatchArena::WindUp() { co_return; }

Routine MatchArena::ObstacleLoop(float firstWait, float afterShot) {
  if (firstWait > 0) co_await Seconds(firstWait);
  while (true) {
    // Tested once per shot, before the wind-up; the shot always follows its wind-up.
    while (!CapOpen()) co_await NextFrame();
    co_await WindUp();
    SpawnObstacle();
    if (afterShot > 0) co_await Seconds(afterShot);
    // Moves on even after a skipped shot, so one lost point does not hold up the other.
    AdvanceSpawnIndex();
  }
}

GameObject* MatchArena::FireObstacle(const std::shared_ptr<Prefab>& pre, const std::string& name, float force) {
  const auto& points = SpawnPoints();
  // Checked again for each shot, as a point can vanish after the loop has started.
  GameObject* point = spawnIndex < static_cast<int>(points.size()) ? points[spawnIndex].Get() : nullptr;
  if (!point) {
    Log::Warning(Where() + ": spawn point " + std::to_string(spawnIndex) + " is gone; shot skipped");
    return nullptr;
  }
  if (!pre) {
    Log::Error(Where() + ": no obstacle template; shot skipped");
    return nullptr;
  }
  GameObject* base = propBase.Get();
  if (!base) {
    Log::Error(Where() + ": no prop root; shot skipped");
    return nullptr;
  }
  GameObject* obstacle = world().Instantiate(*pre, point->transform().position(), glm::quat(1, 0, 0, 0), &base->transform());
  if (!obstacle) return nullptr;
  obstacle->name = name;
  Rigidbody2D* body = obstacle->GetComponent<Rigidbody2D>();
  if (!body) {
    Log::Error(Where() + ": the obstacle '" + pre->path + "' has no body; shot skipped");
    world().Destroy(obstacle);
    return nullptr;
  }
  glm::vec2 up(point->transform().up());
  if (glm::length(up) > 0) up = glm::normalize(up);  // a scaled point still pushes with the force given
  body->AddForce(up * force);
  // Counted last, after the checks that can fail, so a skipped shot takes no place under the cap.
  CountedObstacle::Count(obstacle);
  return obstacle;
}

}  // namespace dino
