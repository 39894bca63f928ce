#include "frontend/SceneAnalytics.h"

#include "frontend/AnalyticsLog.h"

namespace dino {

void SceneAnalytics::OnEnable() { AnalyticsLog::LogEvent(world(), "Enter_" + world().ActiveScene().name); }

void SceneAnalytics::OnDestroy() {
  // The scene this component belongs to: during a switch the active scene is already the next.
  const Scene* own = gameObject().scene();
  AnalyticsLog::LogEvent(world(), "Exit_" + (own ? own->name : world().ActiveScene().name));
}

}  // namespace dino
