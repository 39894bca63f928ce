#pragma once
// Local analytics: each event is one JSON line {"event", "time"} appended to
// "analytics.jsonl" in the persistent folder. No device or user identifiers are written.
#include <filesystem>
#include <functional>
#include <string>

namespace dino {

class Analytics {
 public:
  using Clock = std::function<double()>;  // seconds since the Unix epoch

  explicit Analytics(std::filesystem::path folder);

  // False (with a warning) when the event cannot be written; the game goes on either way.
  bool LogEvent(const std::string& name);

  void SetClock(Clock clock) { clock_ = std::move(clock); }
  std::filesystem::path FilePath() const { return folder_ / "analytics.jsonl"; }

 private:
  std::filesystem::path folder_;
  Clock clock_;
};

}  // namespace dino
