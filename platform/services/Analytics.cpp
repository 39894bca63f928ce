/*
 * Appends each event to the log as one JSON line, opening and closing the file per call.
 */
#include "platform/services/Analytics.h"

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/object/Log.h"

namespace dino {

Analytics::Analytics(std::filesystem::path folder) : folder_(std::move(folder)) {
  clock_ = [] {
    using namespace std::chrono;
    // The double keeps fractions of a second.
    return duration<double>(system_clock::now().time_since_epoch()).count();
  };
}

bool Analytics::LogEvent(const std::string& name) {
  if (name.empty()) {
    Log::Warning("analytics: event without a name");
    return false;
  }
  nlohmann::json line = {{"event", name}, {"time", clock_()}};
  // Taking an error code stops this from throwing; a folder that could not be made shows up below
  // as a failed stream.
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  std::ofstream out(FilePath(), std::ios::app | std::ios::binary);
  // Replacement of invalid UTF-8 keeps one odd name from breaking the whole file.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushes before the test, so that a failed write of buffered text is noticed too.
  out.flush();
  if (!out) {
    Log::Warning(fmt::format("analytics: cannot write {}", FilePath().string()));
    return false;
  }
  Log::Info(fmt::format("analytics event {}", name));
  return true;
}

}  // namespace dino
