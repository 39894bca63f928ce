/*
 * Answers from configured state in a fixed order: the override, then the stored setting, then
 * local network. Parse and Name map the same three words in opposite directions, so a new state
 * has to be added to both.
 */
#include "platform/net/Reachability.h"

#include "platform/object/Log.h"
#include "platform/services/SettingsStore.h"

namespace dino {

NetworkReachability Reachability::Current() const {
  if (override_) return *override_;
  if (settings_ && settings_->HasKey(kSettingKey)) {
    std::string text = settings_->GetString(kSettingKey);
    // Matching is exact: "Local" is refused, logs the warning on each call and ends as local
    // network.
    if (auto value = Parse(text)) return *value;
    Log::Warning("Reachability setting \"" + text + "\" is not none, carrier or local");
  }
  return NetworkReachability::ReachableViaLocalNetwork;
}

std::optional<NetworkReachability> Reachability::Parse(std::string_view text) {
  if (text == "none") return NetworkReachability::NotReachable;
  if (text == "carrier") return NetworkReachability::ReachableViaCarrier;
  if (text == "local") return NetworkReachability::ReachableViaLocalNetwork;
  return std::nullopt;
}

const char* Reachability::Name(NetworkReachability value) {
  switch (value) {
    case NetworkReachability::NotReachable: return "none";
    case NetworkReachability::ReachableViaCarrier: return "carrier";
    case NetworkReachability::ReachableViaLocalNetwork: return "local";
  }
  return "?";
}

}  // namespace dino
