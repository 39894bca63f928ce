#pragma once
// A bundle that has been fetched and opened. Assets are taken out of it by name (and kind),
// at once or over the next frame; each one decoded is also entered in the world's asset
// cache under its asset name, so templates and scenes that name it find it there. A scene
// in the bundle can be loaded by name while the bundle is loaded.
//
// Unload(false) closes the bundle and keeps what was taken; Unload(true) also drops those
// assets from the asset cache. Either way a shared_ptr held elsewhere stays valid: assets
// are never freed under their users.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/BundleArchive.h"

namespace dino {

class World;
class BundleDecoders;

// An asset of any kind taken out of a bundle.
struct BundleObject {
  std::string name;
  std::string kind;
  std::type_index type;
  std::shared_ptr<void> object;

  template <class T>
  std::shared_ptr<T> As() const {
    return type == typeid(T) ? std::static_pointer_cast<T>(object) : nullptr;
  }
};

// An asynchronous asset load; done at a later frame. Asset() is empty when the load failed.
class BundleAssetRequest {
 public:
  bool IsDone() const { return done_; }
  const std::optional<BundleObject>& Asset() const { return asset_; }
  template <class T>
  std::shared_ptr<T> As() const {
    return asset_ ? asset_->As<T>() : nullptr;
  }
  void Complete(std::optional<BundleObject> asset) {
    asset_ = std::move(asset);
    done_ = true;
  }

 private:
  bool done_ = false;
  std::optional<BundleObject> asset_;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  // Registers the bundle's scenes and, for a scene bundle, enters what the scene needs in the
  // asset cache. `origin` (the URL) names the bundle in messages.
  static std::shared_ptr<AssetBundle> Open(World& world, std::unique_ptr<BundleArchive> archive,
                                           std::string origin);
  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Origin() const { return origin_; }
  bool IsLoaded() const { return archive_ != nullptr; }
  // Manifest of the bundle; empty once unloaded.
  std::vector<BundleAsset> Assets() const;
  const std::vector<std::string>& SceneNames() const { return scenes_; }

  // By name (any kind) or by name and kind; the same object again on a second call.
  std::optional<BundleObject> LoadAsset(std::string_view name, std::string_view kind = {});
  // By name and the kind of T; nullptr when there is none (or it is of another kind).
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view name);

  std::shared_ptr<BundleAssetRequest> LoadAssetAsync(std::string name, std::string kind = {});
  template <class T>
  std::shared_ptr<BundleAssetRequest> LoadAssetAsync(std::string name);

  void Unload(bool unloadAllLoadedObjects);
  // The world is going away: forget it without touching it.
  void Detach();

 private:
  AssetBundle(World& world, std::unique_ptr<BundleArchive> archive, std::string origin);
  const BundleDecoders* Decoders() const;
  std::optional<std::string> KindOf(std::type_index type) const;
  std::optional<BundleObject> Decode(const BundleAsset& asset);
  // Enters every other asset the bundle holds (what its main asset needs) in the cache.
  void LoadDependencies(const BundleAsset* except);

  struct Taken {
    std::string name;
    std::string kind;
    std::type_index type;
    std::shared_ptr<void> object;
  };

  World* world_;
  std::unique_ptr<BundleArchive> archive_;
  std::string name_;
  std::string origin_;
  std::vector<std::string> scenes_;
  std::vector<Taken> taken_;
  bool dependenciesLoaded_ = false;
};

template <class T>
std::shared_ptr<T> AssetBundle::LoadAsset(std::string_view name) {
  auto kind = KindOf(typeid(T));
  if (!kind) return nullptr;
  auto asset = LoadAsset(name, *kind);
  return asset ? asset->As<T>() : nullptr;
}

template <class T>
std::shared_ptr<BundleAssetRequest> AssetBundle::LoadAssetAsync(std::string name) {
  auto kind = KindOf(typeid(T));
  return LoadAssetAsync(std::move(name), kind ? *kind : std::string("?"));
}

}  // namespace dino
