/*
 * Keeps MgrData's obstacleNum in step with the obstacles: Count adds a mark component and one to
 * the number, Remove finds the mark, takes one off and destroys the object.
 */
#include "core/CountedObstacle.h"

#include <algorithm>

#include "core/App.h"
#include "core/MgrData.h"

namespace dino {

CountedObstacle* CountedObstacle::Count(GameObject* obstacle) {
  if (!obstacle) return nullptr;
  if (auto* mark = obstacle->GetComponent<CountedObstacle>()) return mark;
  auto* mark = obstacle->AddComponent<CountedObstacle>();
  if (MgrData* data = App::GetData())
    ++data->obstacleNum;
  else
    Log::Error("CountedObstacle: no MgrData; '" + obstacle->name + "' is not counted");
  return mark;
}

void CountedObstacle::Remove(GameObject* obstacle) {
  if (!obstacle) return;
  // A collider on a part of a counted obstacle removes the whole obstacle.
  auto* mark = obstacle->GetComponentInParent<CountedObstacle>();
  if (mark) obstacle = &mark->gameObject();
  if (mark && !mark->removed) {
    // Set before Destroy, so a second Remove that still finds this mark leaves the count alone.
    mark->removed = true;
    if (MgrData* data = App::GetData()) data->obstacleNum = std::max(0, data->obstacleNum - 1);
  }
  obstacle->world().Destroy(obstacle);
}

}  // namespace dino
