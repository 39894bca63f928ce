#pragma once
// One entry point for analytics events by name. A failing client costs one log line.
#include <string>

namespace dino {

class World;

class AnalyticsLog {
 public:
  static constexpr const char* kClientName = "Analytics";
  static void LogEvent(World& world, const std::string& name);
};

}  // namespace dino
