/*
 * Turns the server table into addresses for promotion downloads, and decides which downloaded
 * pictures and store links are accepted. Table feeds ChooseRoot, which joins the server for a
 * store and region to a path; CanFetch tells whether that root is usable, and ConfigAddress and
 * Request do not test it themselves. PictureOf then reads the finished request. OpenApp stands
 * apart from this chain and takes only the store host lists from the same table, which is kept in
 * the world's statics.
 */
#include "frontend/PromoServers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "core/App.h"
#include "core/MgrPrefab.h"
#include "platform/assets/TextAsset.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Picture.h"
#include "platform/services/LinkPolicy.h"
#include "platform/services/PlatformServices.h"

namespace dino {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// The host of an http(s) address, lower case; empty when it has none.
std::string HostOf(std::string_view url) {
  size_t sep = url.find("://");
  if (sep == std::string_view::npos) return {};
  std::string_view rest = url.substr(sep + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return {};
  return Lower(authority.substr(0, authority.find(':')));
}

bool IsHttp(std::string_view url) {
  std::string scheme = Lower(url.substr(0, url.find("://")));
  return url.find("://") != std::string_view::npos && (scheme == "http" || scheme == "https");
}

}  // namespace

const PromoServerTable& PromoServers::Table(World& world) {
  auto& slot = world.Statics<PromoServerStatics>().table;
  if (slot) return *slot;
  // The slot is filled before the load, so a missing or unparsable file leaves an empty table that
  // later calls return at once, without another try or warning.
  slot.emplace();
  auto text = world.Assets().Load<TextAsset>(kTableResource);
  if (!text) {
    Log::Warning(std::string("promotion: no server table ") + kTableResource + "; nothing is fetched");
    return *slot;
  }
  if (auto table = ParsePromoServerTable(text->text)) *slot = std::move(*table);
  return *slot;
}

std::string PromoServers::ChooseRoot(const PromoServerTable& table, ExportType store, std::string_view region,
                                     std::string_view path) {
  // Stands for any store value that the switch does not name.
  const std::string* server = &table.appleOther;
  switch (store) {
    case ExportType::Google:
      server = &table.google;
      break;
    case ExportType::Amazon:
      server = &table.amazon;
      break;
    case ExportType::HuaWei:
      server = &table.huawei;
      break;
    case ExportType::Apple:
      // The whole code, case and all: "cn" is not China's.
      server = region == "CN" ? &table.appleChina : &table.appleOther;
      break;
  }
  // An empty root tells the caller that this store has no server; IsValidRoot refuses it.
  if (server->empty()) return {};
  std::string root = *server;
  while (!root.empty() && root.back() == '/') root.pop_back();
  return root + std::string(path);
}

std::string PromoServers::Region(World& world) {
  auto* services = world.GetSystem<PlatformServices>();
  return services ? services->Settings().GetString(kRegionKey) : std::string();
}

bool PromoServers::IsValidRoot(std::string_view root) {
  // IsHttp must come first: it is false for an empty root, on which back() would be undefined.
  if (!IsHttp(root) || root.back() != '/' || root.size() > 512) return false;
  for (unsigned char c : root)
    if (c <= 0x20 || c >= 0x7F) return false;
  std::string_view rest = root.substr(root.find("://") + 3);
  size_t slash = rest.find('/');
  return !HostOf(root).empty() && slash != std::string_view::npos && rest.find_first_of("?#") == std::string_view::npos;
}

bool PromoServers::IsPlaceholder(std::string_view root) {
  std::string host = HostOf(root);
  // The leading dot keeps the match to whole labels: "ads.example" and plain "example" match,
  // "myexample" does not.
  for (std::string_view reserved : {".example", ".invalid"})
    if (host.ends_with(reserved) || host == reserved.substr(1)) return true;
  return false;
}

bool PromoServers::CanFetch(std::string_view root) { return IsValidRoot(root) && !IsPlaceholder(root); }

std::string PromoServers::ConfigAddress(World& world, const std::string& root, const char* file) {
  // Nothing is put between root and file, so the root must already end in '/'. The random value
  // varies the address, so that a cache keyed by the full address does not answer with an old
  // copy.
  return fmt::format("{}{}?t={}", root, file, world.random().Value());
}

std::shared_ptr<HttpRequest> PromoServers::Request(World& world, const std::string& url, bool picture) {
  auto* services = world.GetSystem<PlatformServices>();
  if (!services) return nullptr;
  HttpOptions options;
  if (picture) {
    options.kind = HttpKind::Picture;
    options.priority = HttpPriority::High;
  }
  return services->Http().Get(url, options);
}

std::shared_ptr<Picture> PromoServers::PictureOf(const HttpRequest* request) {
  // Unfinished and failed requests return quietly; only the size refusal below writes to the log.
  // A side of 2048 still passes, 2049 does not.
  if (!request || !request->IsDone() || !request->Error().empty()) return nullptr;
  std::shared_ptr<Picture> picture = request->Picture();
  if (!picture || picture->Width() <= 0 || picture->Height() <= 0) return nullptr;
  if (picture->Width() > kMaxPictureSide || picture->Height() > kMaxPictureSide) {
    Log::Warning(fmt::format("promotion picture {} is {} x {}; larger than {} is refused", request->Url(),
                             picture->Width(), picture->Height(), kMaxPictureSide));
    return nullptr;
  }
  return picture;
}

void PromoServers::OpenApp(World& world, const std::string& googleAdd, const std::string& amazonAdd,
                           const std::string& huaWeiAdd) {
  App* app = App::GetInstance();
  // Without an App the build is treated as Google's, here and in CenterRate::Start.
  const ExportType store = app ? app->exportType : ExportType::Google;
  if (store == ExportType::Apple) {
    // The gate is all the Apple build shows here; passing it leads nowhere.
    if (MgrPrefab* prefab = App::GetPrefab()) prefab->ShowParentalGate([] {});
    return;
  }
  const PromoServerTable& table = Table(world);
  // The address and the host list are picked by the same test and must stay paired; a store that
  // is neither Google nor Amazon uses the Huawei pair.
  const std::string& address = store == ExportType::Google ? googleAdd : store == ExportType::Amazon ? amazonAdd : huaWeiAdd;
  const std::vector<std::string>& hosts = store == ExportType::Google   ? table.googleHosts
                                          : store == ExportType::Amazon ? table.amazonHosts
                                                                        : table.huaweiHosts;
  if (!IsHttp(address)) {
    Log::Warning("promotion: store address refused (not http or https): " + address.substr(0, 200));
    return;
  }
  // The address came with downloaded data, so it is judged as such against this store's hosts.
  LinkVerdict verdict = LinkPolicy(hosts).Check(address, LinkSource::Downloaded);
  if (!verdict.allowed) {
    Log::Warning("promotion: store address refused (" + verdict.reason + "): " + address.substr(0, 200));
    return;
  }
  // Checked against the store's hosts above; the opener checks the scheme again.
  if (auto* services = world.GetSystem<PlatformServices>()) services->Links().Open(address, LinkSource::Builtin);
}

}  // namespace dino
