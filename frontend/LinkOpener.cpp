/*
 * Opens store links through the platform's link service and picks the rating address for the
 * build's store. On the Apple build the opening is handed to the parental gate as its pass action,
 * so OpenStoreLink returns before any link opens; on other builds it returns the result of the
 * opening itself.
 */
#include "frontend/LinkOpener.h"

#include "core/App.h"
#include "core/MgrPrefab.h"
#include "platform/services/PlatformServices.h"

namespace dino {

namespace {

bool OpenNow(World& world, const std::string& url) {
  auto* services = world.GetSystem<PlatformServices>();
  return services && services->Links().Open(url, LinkSource::Builtin);
}

}  // namespace

bool OpenStoreLink(World& world, const std::string& url) {
  App* app = App::GetInstance();
  if (app && app->exportType == ExportType::Apple) {
    // A link that would be refused anyway (an empty rating address) opens no gate: a grown-up
    // would solve the sum for nothing.
    if (auto* services = world.GetSystem<PlatformServices>()) {
      LinkVerdict verdict = services->Links().Policy().Check(url, LinkSource::Builtin);
      if (!verdict.allowed) {
        Log::Warning("link refused (" + verdict.reason + "): " + url.substr(0, 200));
        return false;
      }
    }
    MgrPrefab* prefab = App::GetPrefab();
    World* w = &world;
    // True here means the gate is up, not that the link has opened; the later result is dropped.
    // The url is copied because the caller's string may be gone by then, while the world is held
    // by pointer and must outlive the gate.
    return prefab && prefab->ShowParentalGate([w, url] { OpenNow(*w, url); }) != nullptr;
  }
  return OpenNow(world, url);
}

std::string RateUrlOfStore() {
  App* app = App::GetInstance();
  if (!app) return {};
  switch (app->exportType) {
    case ExportType::Google:
      return app->rateUrlGoogle;
    case ExportType::Amazon:
      return app->rateUrlAmazon;
    case ExportType::HuaWei:
      return app->rateUrlHuaWei;
    case ExportType::Apple:
      return app->rateUrlApple;
  }
  // Reached by a store type without a case above, which gets an empty address.
  return {};
}

}  // namespace dino
