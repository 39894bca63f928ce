#include "core/MgrBundle.h"

#include "platform/assets/BundleName.h"
#include "platform/services/PlatformServices.h"

namespace dino {

class MgrBundle::FetchWaiter {
 public:
  FetchWaiter(MgrBundle& owner, const std::string& name) : owner_(&owner), name_(name) {
    InFlight& entry = owner.inFlight_[name];
    ++entry.waiters;
    fetch_ = entry.fetch;
  }
  ~FetchWaiter() {
    MgrBundle* owner = owner_.Get();
    if (!owner) return;
    auto it = owner->inFlight_.find(name_);
    if (it == owner->inFlight_.end() || it->second.fetch != fetch_) return;  // filed already
    if (--it->second.waiters > 0) return;
    // Every load that wanted this bundle was stopped before it arrived.
    owner->inFlight_.erase(it);
    fetch_->Dispose();
  }
  FetchWaiter(const FetchWaiter&) = delete;
  FetchWaiter& operator=(const FetchWaiter&) = delete;

  const std::shared_ptr<BundleFetch>& fetch() const { return fetch_; }

 private:
  Ref<MgrBundle> owner_;
  std::string name_;
  std::shared_ptr<BundleFetch> fetch_;
};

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
  // Fetches still under way belong to the loads of the scene being released: they are
  // dropped too, so those loads end empty instead of filing their bundle (and calling back
  // into the next scene) when the transfer finishes.
  auto abandoned = std::move(inFlight_);
  inFlight_.clear();
  for (auto& [name, flight] : abandoned)
    if (flight.fetch) flight.fetch->Dispose();
}

std::string MgrBundle::AddressOf(const std::string& name) const {
  if (!IsBundleName(name)) {
    Log::Error("bundle '" + name + "': not a bundle name (an escaped asset name); not fetched");
    return {};
  }
  return bundleRoot_ + name + std::string(kExtension);
}

Routine MgrBundle::LoadBundle(std::string name) { return Fetch(std::move(name), false); }
Routine MgrBundle::LoadBundleCached(std::string name) { return Fetch(std::move(name), true); }

Routine MgrBundle::Fetch(std::string name, bool cached) {
  if (HasBundle(name)) co_return;
  // A fetch of this name already under way serves this caller too.
  if (!inFlight_.count(name)) {
    auto* services = world().GetSystem<PlatformServices>();
    if (!services) {
      Log::Error("bundle '" + name + "': no platform services in this world");
      co_return;
    }
    std::string url = AddressOf(name);
    if (url.empty()) co_return;
    inFlight_[name].fetch = cached ? services->FetchBundleCached(url, 0) : services->FetchBundle(url);
  }
  FetchWaiter waiter(*this, name);
  std::shared_ptr<BundleFetch> fetch = waiter.fetch();
  co_await fetch;
  // The first waiter back files the bundle, or reports the failure, for all of them.
  auto it = inFlight_.find(name);
  if (it == inFlight_.end() || it->second.fetch != fetch) co_return;
  inFlight_.erase(it);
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
  PendingLoad pending(*this, bundle, unload);
  if (!HasBundle(bundle)) co_await Fetch(bundle, false);
  auto it = table_.find(bundle);
  if (it == table_.end()) {
    pending.Finish(false);
    co_return;
  }
  std::optional<BundleObject> result = it->second->LoadAsset(asset);
  pending.Finish(unload);
  if (result && callback) callback(*result);
}

}  // namespace dino
