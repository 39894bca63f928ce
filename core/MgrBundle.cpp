#include "core/MgrBundle.h"

#include "platform/services/PlatformServices.h"

namespace dino {

void MgrBundle::Awake() {
  // The same root serves templates, clips and scenes (MgrLevel asks for it here).
  if (auto* services = world().GetSystem<PlatformServices>()) bundleRoot_ = services->BundleRoot();
}

void MgrBundle::Unload(const std::string& name, bool unloadAllLoadedObjects) {
  auto it = table_.find(name);
  if (it == table_.end()) return;
  it->second->Unload(unloadAllLoadedObjects);
  table_.erase(it);
}

void MgrBundle::UnloadAll(bool unloadAllLoadedObjects) {
  for (auto& [name, bundle] : table_) bundle->Unload(unloadAllLoadedObjects);
  table_.clear();
}

Routine MgrBundle::LoadBundle(std::string name) { return Fetch(std::move(name), false); }
Routine MgrBundle::LoadBundleCached(std::string name) { return Fetch(std::move(name), true); }

Routine MgrBundle::Fetch(std::string name, bool cached) {
  if (HasBundle(name)) co_return;
  // A fetch of this name already under way serves this caller too.
  if (auto it = inFlight_.find(name); it != inFlight_.end()) {
    std::shared_ptr<BundleFetch> shared = it->second;
    co_await shared;
    co_return;
  }
  auto* services = world().GetSystem<PlatformServices>();
  if (!services) {
    Log::Error("bundle '" + name + "': no platform services in this world");
    co_return;
  }
  std::string url = AddressOf(name);
  std::shared_ptr<BundleFetch> fetch = cached ? services->FetchBundleCached(url, 0) : services->FetchBundle(url);
  inFlight_[name] = fetch;
  co_await fetch;
  inFlight_.erase(name);
  if (!fetch->Error().empty()) {
    Log::Error(fetch->Error());
  } else if (!HasBundle(name) && fetch->Bundle()) {
    table_[name] = fetch->Bundle();
  }
  fetch->Dispose();
}

void MgrBundle::Finished(const std::string& bundle, bool unload) {
  int left = --pending_[bundle];
  if (left <= 0) pending_.erase(bundle);
  if (unload && left <= 0) Unload(bundle, false);
}

int MgrBundle::PendingLoads(const std::string& name) const {
  auto it = pending_.find(name);
  return it == pending_.end() ? 0 : it->second;
}

Routine MgrBundle::LoadAsset(std::string bundle, std::string asset, std::function<void(BundleObject)> callback,
                             bool unload) {
  ++pending_[bundle];
  if (!HasBundle(bundle)) co_await Fetch(bundle, false);
  auto it = table_.find(bundle);
  if (it == table_.end()) {
    Finished(bundle, false);
    co_return;
  }
  std::optional<BundleObject> result = it->second->LoadAsset(asset);
  Finished(bundle, unload);
  if (result && callback) callback(*result);
}

}  // namespace dino
