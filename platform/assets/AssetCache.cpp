/*
 * Holds loaded assets in one table per type, keyed by path. A load looks there first and runs the
 * type's loader on a miss; peeking stops at the table. Ownership is shared, so FreeUnused can tell
 * from the use count whether anyone else still holds an asset.
 */
#include "platform/assets/AssetCache.h"

namespace dino {

std::shared_ptr<void> AssetCache::LoadErased(std::type_index type, const std::string& path) {
  // The reference survives a loader that adds other types, since unordered_map does not move its
  // elements on a rehash.
  auto& byPath = entries_[type];
  if (auto it = byPath.find(path); it != byPath.end()) return it->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) return nullptr;
  auto asset = loader->second(path);
  // A failed load is not remembered, so the next call runs the loader again.
  if (asset) byPath[path] = asset;
  return asset;
}

std::shared_ptr<void> AssetCache::PeekErased(std::type_index type, const std::string& path) const {
  auto t = entries_.find(type);
  if (t == entries_.end()) return nullptr;
  auto it = t->second.find(path);
  return it == t->second.end() ? nullptr : it->second;
}

bool AssetCache::Remove(std::type_index type, const std::string& path, const void* expected) {
  auto t = entries_.find(type);
  if (t == entries_.end()) return false;
  auto it = t->second.find(path);
  if (it == t->second.end() || it->second.get() != expected) return false;
  t->second.erase(it);
  return true;
}

size_t AssetCache::FreeUnused() {
  size_t freed = 0;
  // Freeing one asset can release the last hold on another (a template holding a sprite),
  // so repeat until nothing changes.
  bool changed = true;
  while (changed) {
    changed = false;
    for (auto& [type, byPath] : entries_) {
      for (auto it = byPath.begin(); it != byPath.end();) {
        // A count of 1 is the cache's own pointer. A sprite visited before its template has count
        // 2 and stays; pass one frees the template, pass two the sprite, pass three finds nothing.
        if (it->second.use_count() == 1) {
          it = byPath.erase(it);
          ++freed;
          changed = true;
        } else {
          ++it;
        }
      }
    }
  }
  return freed;
}

size_t AssetCache::Count() const {
  size_t n = 0;
  for (auto& [type, byPath] : entries_) n += byPath.size();
  return n;
}

}  // namespace dino
