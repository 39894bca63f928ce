#pragma once
// The analytics events a world has written so far, by name, in order: one JSON line each in
// the local events file. A line that is not an event reads as "<bad line: ...>", so a
// comparison with the expected names fails on it.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/object/World.h"
#include "platform/services/PlatformServices.h"

namespace dino::test {

inline std::vector<std::string> AnalyticsEvents(World& world) {
  std::vector<std::string> out;
  auto* services = world.GetSystem<PlatformServices>();
  if (!services) return out;
  std::ifstream in(services->Events().FilePath());
  for (std::string line; std::getline(in, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.contains("event") && event["event"].is_string())
      out.push_back(event["event"].get<std::string>());
    else
      out.push_back("<bad line: " + line + ">");
  }
  return out;
}

}  // namespace dino::test
