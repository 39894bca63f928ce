#pragma once
// What the match arena scripts of every world share: when the round's cars are ready the
// side gates bring them in (the left gate the player's, the right gate the enemy's), the
// world's hazards start and the panel's PropManager sends its waves; when the round ends the
// hazards and waves stop. It also holds the capped obstacle loop of the cannon and snowball
// arenas: a shot only while fewer than maxObstacleNum counted obstacles are alive,
// alternating between the first two spawn points.
#include <memory>
#include <string>
#include <vector>

#include "match/ArenaPanel.h"
#include "platform/data/Prefab.h"

namespace dino {

class PropManager;

class MatchArena : public ArenaPanel {
 public:
  int maxObstacleNum = 0;  // live counted obstacles allowed at once
  int spawnIndex = 0;      // the spawn point of the next shot: 0 or 1

  static void Describe(Fields<MatchArena>& f) { f.Inherit<ArenaPanel>().Add("maxObstacleNum", &MatchArena::maxObstacleNum); }

  void SetArenaRunning(bool running) override;

  // What the panel lacks to run a round (its gates, its PropManager); empty when complete.
  // Scenes are checked with it.
  std::vector<std::string> Problems();

  // The panel's PropManager, fetched once; logs when the panel has none.
  PropManager* FetchPropManager();

 protected:
  // ---- each world's pieces ----
  virtual bool GatesMoveUp() const { return true; }
  virtual void StartHazards() {}
  virtual void StopHazards() {}

  // OpenArena of the scripts that start their world's music.
  Routine OpenWithMusic(int index, const char* music, const char* ambience);

  // ---- the capped obstacle loop ----
  static constexpr const char* kObstacleLoop = "ObstacleLoop";
  // The spawn points of the world's field; the first two are used.
  virtual const std::vector<Ref<GameObject>>& SpawnPoints() const;
  // At least two points, both there; logs the error that keeps the loop from starting.
  bool SpawnPointsUsable();
  bool CapOpen() const;
  void AdvanceSpawnIndex();
  // Starts ObstacleLoop by name: firstWait, then per shot the cap test, WindUp, the shot
  // (SpawnObstacle) and afterShot seconds before the next point is taken.
  void StartObstacleLoop(float firstWait, float afterShot);
  void StopObstacleLoop();
  virtual Routine WindUp();
  virtual void SpawnObstacle() {}
  // One counted obstacle from the template at the current spawn point, under the prop
  // root, named, pushed once along the point's up axis. A shot that cannot be made (no
  // point, template, prop root or body) is logged and not counted.
  GameObject* FireObstacle(const std::shared_ptr<Prefab>& pre, const std::string& name, float force);

 private:
  Routine ObstacleLoop(float firstWait, float afterShot);
  std::string Where() const;
};

}  // namespace dino
