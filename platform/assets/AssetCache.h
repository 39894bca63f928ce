#pragma once
// Assets by resource path, shared. FreeUnused drops what nothing else holds, so an asset
// in use (a clip a source still plays, a sprite on screen) is never freed under it.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace dino {

class AssetCache {
 public:
  template <class A>
  using Loader = std::function<std::shared_ptr<A>(const std::string& path)>;

  template <class A>
  void RegisterLoader(Loader<A> loader) {
    loaders_[typeid(A)] = [loader = std::move(loader)](const std::string& path) -> std::shared_ptr<void> {
      return loader(path);
    };
  }
  template <class A>
  bool HasLoader() const {
    return loaders_.count(typeid(A)) != 0;
  }

  // Cached by kind and path; nullptr when the asset does not exist or no loader knows the kind.
  template <class A>
  std::shared_ptr<A> Load(const std::string& path) {
    return std::static_pointer_cast<A>(LoadErased(typeid(A), path));
  }
  template <class A>
  std::shared_ptr<A> Peek(const std::string& path) const {
    return std::static_pointer_cast<A>(PeekErased(typeid(A), path));
  }
  // Puts an asset that came from elsewhere (a bundle) under a path.
  template <class A>
  void Put(const std::string& path, std::shared_ptr<A> asset) {
    entries_[typeid(A)][path] = std::move(asset);
  }

  // Erased forms for code that handles assets of any kind (bundles).
  void PutErased(std::type_index type, const std::string& path, std::shared_ptr<void> asset) {
    entries_[type][path] = std::move(asset);
  }
  std::shared_ptr<void> PeekErased(std::type_index type, const std::string& path) const;
  // Drops the entry when it still holds `expected` (a newer asset under the path stays).
  bool Remove(std::type_index type, const std::string& path, const void* expected);

  // Drops every asset nothing outside the cache holds; returns how many.
  size_t FreeUnused();
  size_t Count() const;
  // Keeps each kind's table (and its buckets) for the next scene's assets.
  void Clear() {
    for (auto& [type, byPath] : entries_) byPath.clear();
  }

 private:
  std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);

  std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders_;
  std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<void>>> entries_;
};

}  // namespace dino
