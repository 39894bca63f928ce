#pragma once
// Where the promotion configurations and pictures come from, and how their links leave the
// game. The server roots are data (Jsons/AdServers), chosen by the build's store and, on the
// Apple build, by the store account's region (the "StoreRegion" setting).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "frontend/AdMessages.h"
#include "platform/object/World.h"

namespace dino {

class HttpRequest;
class Picture;

class PromoServers {
 public:
  static constexpr const char* kTableResource = "Jsons/AdServers";
  static constexpr const char* kRegionKey = "StoreRegion";
  static constexpr const char* kButtonPath = "/ad2/";
  static constexpr const char* kPanelPath = "/adtop/";
  // Larger downloaded pictures are refused: nothing of the promotion is drawn bigger.
  static constexpr int kMaxPictureSide = 2048;

  // The table of this world, read once (an empty table, logged, when the file is missing).
  static const PromoServerTable& Table(World& world);
  // The root for a store and region below `path` ("/ad2/" or "/adtop/").
  static std::string ChooseRoot(const PromoServerTable& table, ExportType store, std::string_view region,
                                std::string_view path);
  // The region code of the store account; empty when unknown.
  static std::string Region(World& world);

  // http or https, a host, and a path ending in '/'.
  static bool IsValidRoot(std::string_view root);
  // A host under a name reserved for examples (".example", ".invalid") never answers: such a
  // root stands for "no server set up", and nothing is requested from it.
  static bool IsPlaceholder(std::string_view root);
  // Valid and not a placeholder.
  static bool CanFetch(std::string_view root);

  // "<root><file>?t=<random 0..1>".
  static std::string ConfigAddress(World& world, const std::string& root, const char* file);
  // A GET through the game's HTTP client; nullptr when the world has none.
  static std::shared_ptr<HttpRequest> Request(World& world, const std::string& url, bool picture);
  // The picture of a finished picture request when it is usable (else nullptr, logged).
  static std::shared_ptr<Picture> PictureOf(const HttpRequest* request);

  // A tap on a promoted app: on the Apple build the parental gate, which opens nothing;
  // elsewhere the store address, when it is http or https and on one of the store's hosts.
  static void OpenApp(World& world, const std::string& googleAdd, const std::string& amazonAdd,
                      const std::string& huaWeiAdd);
};

struct PromoServerStatics {
  std::optional<PromoServerTable> table;
};

}  // namespace dino
