/*
 * Checks links in stages, from cheap tests on the text to scheme, host and, for downloaded links,
 * the store host list. The first failed stage gives the verdict its reason. Hosts and schemes are
 * lower-cased on both sides, so case never decides a match.
 */
#include "platform/services/LinkPolicy.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/services/SettingsStore.h"

namespace dino {

namespace {

constexpr std::array<std::string_view, 6> kSchemes = {"http", "https", "market", "amzn", "appmarket",
                                                      "itms-apps"};

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

std::string Trim(std::string_view text) {
  size_t a = text.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  size_t b = text.find_last_not_of(" \t");
  return std::string(text.substr(a, b - a + 1));
}

}  // namespace

// Blank entries must go: every string ends with the empty one, so an empty entry would admit any
// host that ends in a dot.
LinkPolicy::LinkPolicy(std::vector<std::string> storeHosts) {
  for (auto& host : storeHosts) {
    std::string h = Lower(Trim(host));
    if (!h.empty()) storeHosts_.push_back(std::move(h));
  }
}

// Splits at commas: "a.com, ,b.com" gives three pieces, and the constructor trims them and drops
// the blank one. An empty list gives one empty piece, which is dropped too.
LinkPolicy LinkPolicy::FromSettings(const SettingsStore& settings) {
  std::vector<std::string> hosts;
  std::string list = settings.GetString(kStoreHostsKey);
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    hosts.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return LinkPolicy(std::move(hosts));
}

LinkVerdict LinkPolicy::Check(std::string_view url, LinkSource source) const {
  if (url.empty()) return {false, "empty link"};
  if (url.size() > kMaxLength) return {false, "link too long"};
  // Works on bytes, so non-ASCII text is refused as well and must arrive already escaped.
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7F) return {false, "link contains spaces or control characters"};

  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {false, "link has no scheme"};
  std::string scheme = Lower(url.substr(0, colon));
  if (std::find(kSchemes.begin(), kSchemes.end(), scheme) == kSchemes.end())
    return {false, "scheme \"" + scheme + "\" is not allowed"};

  std::string_view rest = url.substr(colon + 1);
  std::string host;
  if (rest.starts_with("//")) {
    // Without a "/", "?" or "#" the search gives npos; npos - 2 is still huge, and substr cuts it
    // to the end of the text.
    std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (authority.find('@') != std::string_view::npos) return {false, "link carries user information"};
    // Drops the port: "Shop.Example.com:443" becomes "shop.example.com".
    host = Lower(authority.substr(0, authority.find(':')));
  }
  if ((scheme == "http" || scheme == "https") && host.empty()) return {false, "link has no host"};

  if (source == LinkSource::Downloaded) {
    // Applies to store schemes too: a downloaded "market:" link needs a host, and that host must
    // be listed.
    if (host.empty()) return {false, "downloaded link has no host"};
    bool listed = std::any_of(storeHosts_.begin(), storeHosts_.end(), [&](const std::string& h) {
      // The dot before the suffix is required: "example.com" admits "apps.example.com" but not
      // "notexample.com".
      return host == h || (host.size() > h.size() && host.ends_with(h) && host[host.size() - h.size() - 1] == '.');
    });
    if (!listed) return {false, "host \"" + host + "\" is not a store host"};
  }
  return {true, {}};
}

}  // namespace dino
