#pragma once
// The table of loaded asset bundles: fetched from the packaged data folder on demand,
// plainly or through the download cache, then asked for assets by name.
// One fetch per bundle name serves every load waiting for it, and a load that asked for
// the bundle to be unloaded afterwards unloads it only once no other load still waits to
// take its asset.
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
  void UnloadAll(bool unloadAllLoadedObjects);
  const std::string& bundleRoot() const { return bundleRoot_; }
  std::string AddressOf(const std::string& name) const { return bundleRoot_ + name + std::string(kExtension); }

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
  Routine Fetch(std::string name, bool cached);
  template <class T>
  Routine Load(std::string bundle, std::string asset, std::function<void(std::shared_ptr<T>)> callback, bool unload,
               bool async, bool cached);
  void Finished(const std::string& bundle, bool unload);

  std::string bundleRoot_;
  std::map<std::string, std::shared_ptr<AssetBundle>> table_;
  std::map<std::string, std::shared_ptr<BundleFetch>> inFlight_;
  std::map<std::string, int> pending_;
};

template <class T>
Routine MgrBundle::Load(std::string bundle, std::string asset, std::function<void(std::shared_ptr<T>)> callback,
                        bool unload, bool async, bool cached) {
  ++pending_[bundle];
  if (!HasBundle(bundle)) co_await Fetch(bundle, cached);
  auto it = table_.find(bundle);
  if (it == table_.end()) {
    Finished(bundle, false);  // the fetch failed and was logged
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
  Finished(bundle, unload);
  if (result && callback) callback(result);
}

}  // namespace dino
