#pragma once
// The table of loaded asset bundles: fetched from the packaged data folder on demand,
// plainly or through the download cache, then asked for assets by name.
// One fetch per bundle name serves every load waiting for it, and a load that asked for
// the bundle to be unloaded afterwards unloads it only once no other load still waits to
// take its asset. A load whose sequence is stopped (its owner deactivated, its routines
// stopped) settles both tables as its locals go, so later loads of that bundle still work.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/BundleArchive.h"
#include "platform/assets/BundleFetch.h"
#include "platform/object/World.h"

namespace dino {

class MgrBundle : public Behaviour {
 public:
  // One file extension for every bundle.
  static constexpr std::string_view kExtension = BundleArchive::kFileExtension;

  void Awake() override;

  bool HasBundle(const std::string& name) const { return table_.count(name) != 0; }
  void Unload(const std::string& name, bool unloadAllLoadedObjects);
  // Also drops the fetches under way: the loads waiting for them end without their asset.
  void UnloadAll(bool unloadAllLoadedObjects);
  const std::string& bundleRoot() const { return bundleRoot_; }
  // The file address of a bundle; empty (and an error line) unless `name` is an escaped
  // bundle name, so no name reaches outside the bundle folder.
  std::string AddressOf(const std::string& name) const;

  Routine LoadBundle(std::string name);
  Routine LoadBundleCached(std::string name);

  // The asset loads; run the returned sequence on the calling manager. The callback gets
  // the asset and is skipped when it is missing.
  template <class T>
  Routine LoadAsset(std::string bundle, std::string asset, std::function<void(std::shared_ptr<T>)> callback,
                    bool unload) {
    return Load<T>(std::move(bundle), std::move(asset), std::move(callback), unload, false, false);
  }
  template <class T>
  Routine LoadAssetCached(std::string bundle, std::string asset, std::function<void(std::shared_ptr<T>)> callback,
                          bool unload) {
    return Load<T>(std::move(bundle), std::move(asset), std::move(callback), unload, false, true);
  }
  template <class T>
  Routine LoadAssetAsync(std::string bundle, std::string asset, std::function<void(std::shared_ptr<T>)> callback,
                         bool unload) {
    return Load<T>(std::move(bundle), std::move(asset), std::move(callback), unload, true, false);
  }
  template <class T>
  Routine LoadAssetAsyncCached(std::string bundle, std::string asset,
                               std::function<void(std::shared_ptr<T>)> callback, bool unload) {
    return Load<T>(std::move(bundle), std::move(asset), std::move(callback), unload, true, true);
  }
  // Untyped: by name alone.
  Routine LoadAsset(std::string bundle, std::string asset, std::function<void(BundleObject)> callback, bool unload);

  int PendingLoads(const std::string& name) const;

 private:
  // One load counted in the waiting table from its start until it finishes or is stopped.
  class PendingLoad;
  // One load waiting for a fetch under way; the last one to give up drops the fetch.
  class FetchWaiter;
  struct InFlight {
    std::shared_ptr<BundleFetch> fetch;
    int waiters = 0;
  };

  Routine Fetch(std::string name, bool cached);
  template <class T>
  Routine Load(std::string bundle, std::string asset, std::function<void(std::shared_ptr<T>)> callback, bool unload,
               bool async, bool cached);
  void Finished(const std::string& bundle, bool unload);

  std::string bundleRoot_;
  std::map<std::string, std::shared_ptr<AssetBundle>> table_;
  std::map<std::string, InFlight> inFlight_;
  std::map<std::string, int> pending_;
};

class MgrBundle::PendingLoad {
 public:
  PendingLoad(MgrBundle& owner, std::string bundle, bool unload)
      : owner_(&owner), bundle_(std::move(bundle)), unload_(unload) {
    ++owner.pending_[bundle_];
  }
  ~PendingLoad() { Finish(unload_); }
  PendingLoad(const PendingLoad&) = delete;
  PendingLoad& operator=(const PendingLoad&) = delete;

  // Once only; unloads the bundle when asked and no other load still waits for it.
  void Finish(bool unload) {
    if (done_) return;
    done_ = true;
    if (MgrBundle* owner = owner_.Get()) owner->Finished(bundle_, unload);
  }

 private:
  Ref<MgrBundle> owner_;
  std::string bundle_;
  bool unload_;
  bool done_ = false;
};

template <class T>
Routine MgrBundle::Load(std::string bundle, std::string asset, std::function<void(std::shared_ptr<T>)> callback,
                        bool unload, bool async, bool cached) {
  PendingLoad pending(*this, bundle, unload);
  if (!HasBundle(bundle)) co_await Fetch(bundle, cached);
  auto it = table_.find(bundle);
  if (it == table_.end()) {
    pending.Finish(false);  // the fetch failed and was logged
    co_return;
  }
  std::shared_ptr<AssetBundle> loaded = it->second;
  std::shared_ptr<T> result;
  if (async) {
    auto request = loaded->template LoadAssetAsync<T>(asset);
    co_await request;
    result = request->template As<T>();
  } else {
    result = loaded->template LoadAsset<T>(asset);
  }
  if (!result) Log::Warning("bundle '" + bundle + "' holds no asset '" + asset + "' of the wanted kind");
  pending.Finish(unload);
  if (result && callback) callback(result);
}

}  // namespace dino
