/*
 * Loads the page indexes of one packed folder and looks sprites up in them by name. Load takes the
 * first root that has index 0, reads the numbered indexes in sequence and stops at the first gap;
 * Find then searches the pages in that order, so the lowest page wins.
 */
#include "platform/render/SpriteAtlas.h"

#include <filesystem>

#include <fmt/format.h>

#include "platform/assets/FileBytes.h"
#include "platform/assets/Resources.h"
#include "platform/object/Log.h"

namespace dino {

namespace {
constexpr size_t kMaxIndexBytes = 4u << 20;
}

std::string SpriteAtlas::IndexFileName(int page) { return fmt::format("_sprites{}.json", page); }
std::string SpriteAtlas::PageFileName(int page) { return fmt::format("_sprites{}.page", page); }

// Both pointers point into pages, so they hold only while this atlas lives and its page list is
// unchanged.
std::pair<const SpriteAtlas::Page*, const AtlasEntry*> SpriteAtlas::Find(std::string_view name) const {
  for (const Page& page : pages)
    if (const AtlasEntry* entry = page.index.Find(name)) return {&page, entry};
  return {nullptr, nullptr};
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const Resources& roots, const std::string& folder) {
  if (!folder.empty() && !Resources::IsSafePath(folder)) return nullptr;
  std::error_code ec;
  for (const std::string& root : roots.Roots()) {
    const std::string dir = folder.empty() ? root : root + "/" + folder;
    if (!std::filesystem::is_regular_file(dir + "/" + IndexFileName(0), ec)) continue;
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->folder = folder;
    for (int n = 0; n < kMaxPages; ++n) {
      const std::string file = dir + "/" + IndexFileName(n);
      // Page 0 was already found above; for later numbers a missing file ends the list, so a page
      // after a gap is not loaded.
      if (n > 0 && !std::filesystem::is_regular_file(file, ec)) break;
      std::string error;
      auto bytes = ReadFileBytes(file, kMaxIndexBytes, &error);
      if (!bytes) {
        Log::Error("atlas index: " + error);
        return nullptr;
      }
      auto index = AtlasIndex::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file);
      // One bad index gives up the whole folder; later roots are not tried.
      if (!index) return nullptr;
      std::string page = dir + "/" + index->page;
      atlas->pages.push_back({std::move(page), std::move(*index)});
    }
    return atlas;
  }
  return nullptr;
}

}  // namespace dino
