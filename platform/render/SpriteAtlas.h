#pragma once
// The packed sprites of one resource folder, as the build leaves them: pages
// "_sprites0.page", "_sprites1.page", ... each with its index "_sprites0.json", ... in the
// folder's place under a resource root ("<root>/Textures/Dinosaur/_sprites0.json" serves
// "Textures/Dinosaur/body"). Only the indexes are read here; pages are decoded when a
// sprite on them is asked for. Kept in the asset cache under the folder's path.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/AtlasIndex.h"

namespace dino {

class Resources;

struct SpriteAtlas {
  static constexpr int kMaxPages = 256;
  static std::string IndexFileName(int page);
  static std::string PageFileName(int page);

  struct Page {
    std::string file;  // the page file on disk
    AtlasIndex index;
  };
  std::string folder;  // resource path of the folder ("" for the root)
  std::vector<Page> pages;

  // The page holding a sprite (by its name in the folder) and its entry; nulls when none.
  std::pair<const Page*, const AtlasEntry*> Find(std::string_view name) const;

  // The folder's indexes from the first root that has it packed; nullptr when none has, or
  // (with an error line) when an index is damaged.
  static std::shared_ptr<SpriteAtlas> Load(const Resources& roots, const std::string& folder);
};

}  // namespace dino
