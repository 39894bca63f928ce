#pragma once
// Decides which links the game may hand to the system. Links written into the game may use
// http, https and the stores' app-link schemes; links that came from a download must also
// point at one of the build's store hosts.
#include <string>
#include <string_view>
#include <vector>

namespace dino {

class SettingsStore;

enum class LinkSource { Builtin, Downloaded };

struct LinkVerdict {
  bool allowed = false;
  std::string reason;  // why a link was refused
};

class LinkPolicy {
 public:
  static constexpr const char* kStoreHostsKey = "StoreHosts";  // comma-separated
  static constexpr size_t kMaxLength = 2048;

  LinkPolicy() = default;
  explicit LinkPolicy(std::vector<std::string> storeHosts);
  static LinkPolicy FromSettings(const SettingsStore& settings);

  LinkVerdict Check(std::string_view url, LinkSource source) const;

  // A listed host also admits its subdomains ("example.com" admits "apps.example.com").
  const std::vector<std::string>& StoreHosts() const { return storeHosts_; }

 private:
  std::vector<std::string> storeHosts_;
};

}  // namespace dino
