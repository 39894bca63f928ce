/*
 * Forwards an event by name when the world has platform services and drops it silently otherwise;
 * exceptions derived from std::exception become a warning.
 */
#include "frontend/AnalyticsLog.h"

#include "platform/object/World.h"
#include "platform/services/PlatformServices.h"

namespace dino {

void AnalyticsLog::LogEvent(World& world, const std::string& name) {
  try {
    if (auto* services = world.GetSystem<PlatformServices>()) services->Events().LogEvent(name);
  } catch (const std::exception& e) {
    Log::Warning(std::string(kClientName) + " : " + e.what());
  }
}

}  // namespace dino
