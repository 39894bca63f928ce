#pragma once
// The device's internet reachability as the game sees it. It never probes the network: the
// answer comes from an override (tests, command line) or the "Reachability" setting, and is
// local network when neither says otherwise.
#include <optional>
#include <string>
#include <string_view>

namespace dino {

class SettingsStore;

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalNetwork };

class Reachability {
 public:
  static constexpr const char* kSettingKey = "Reachability";

  explicit Reachability(const SettingsStore* settings = nullptr) : settings_(settings) {}

  NetworkReachability Current() const;
  bool IsReachable() const { return Current() != NetworkReachability::NotReachable; }

  void SetOverride(std::optional<NetworkReachability> value) { override_ = value; }

  // "none", "carrier" or "local" (the command-line and settings spelling).
  static std::optional<NetworkReachability> Parse(std::string_view text);
  static const char* Name(NetworkReachability value);

 private:
  const SettingsStore* settings_;
  std::optional<NetworkReachability> override_;
};

}  // namespace dino
