/*
 * Packs a tree of sprite art into atlas pages, each with an index file, in a matching tree of
 * output folders. PackTree lists the art by folder, has each folder packed, writes the pages, and
 * at the end removes packed files that this run did not write. Rasterised sprites are cached by
 * file path, so one packer loads a file once even if it is packed repeatedly. Errors in one sprite
 * or folder don't stop the others; they make the final result false or empty.
 */
#include "tools/artpack/ArtPacker.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

#include "platform/object/Log.h"
#include "platform/render/AtlasPage.h"
#include "platform/render/SpriteAtlas.h"

namespace dino {

namespace fs = std::filesystem;

namespace {

// The comparison is case-sensitive, so a file ending in ".PNG" is not taken as art.
bool IsArt(const fs::path& file) {
  const auto ext = file.extension();
  return (ext == ".svg" || ext == ".png") && !ArtSprite::IsShapeLibrary(file);
}

// "_sprites<n>.page" / "_sprites<n>.json" written by a packer.
bool IsPackedFile(const fs::path& file) {
  // rfind with position 0 is a prefix test. The number is not checked, so any file with this
  // prefix and either extension counts as packed and may be deleted from the output tree by
  // PackTree.
  const std::string name = file.filename().string();
  return name.rfind("_sprites", 0) == 0 && (file.extension() == ".page" || file.extension() == ".json");
}

bool WriteBytes(const fs::path& file, const void* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A stream that failed to open stays failed through the write, so this one check covers both.
  if (!out) {
    Log::Error(fmt::format("cannot write {}", file.string()));
    return false;
  }
  return true;
}

}  // namespace

bool ArtPacker::ListArt(const fs::path& resources, std::map<std::string, std::vector<SpriteFile>>& out) {
  std::error_code ec;
  // A missing folder counts as having no art and is not an error.
  if (!fs::is_directory(resources, ec)) return true;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(resources))
    if (entry.is_regular_file() && IsArt(entry.path())) files.push_back(entry.path());
  // Directory iteration has no specified order. Sorting makes the result repeatable and decides
  // which of two clashing files is kept.
  std::sort(files.begin(), files.end());
  bool ok = true;
  for (const auto& file : files) {
    // For "cars/red.png" the folder is "cars" and the name "red". Art directly in the root gets
    // the empty folder name.
    const fs::path relative = file.lexically_relative(resources);
    const std::string folder = relative.parent_path().generic_string();
    const std::string name = relative.stem().string();
    auto& list = out[folder];
    // Names drop the extension, so "red.png" and "red.svg" in one folder clash. The first in
    // sorted order is kept, and listing goes on so that further clashes are reported too.
    const auto same = std::find_if(list.begin(), list.end(), [&](const SpriteFile& s) { return s.name == name; });
    if (same != list.end()) {
      Log::Error(fmt::format("Sprite \"{}\" has two files: {} and {}", (fs::path(folder) / name).generic_string(),
                             same->file.string(), file.string()));
      ok = false;
      continue;
    }
    list.push_back({name, file});
  }
  return ok;
}

std::optional<ArtSprite> ArtPacker::Sprite(const SpriteFile& sprite) {
  auto it = rasterised_.find(sprite.file);
  if (it == rasterised_.end()) {
    auto loaded = ArtSprite::Load(sprite.file, sprite.name, scale_);
    if (!loaded) return std::nullopt;
    it = rasterised_.emplace(sprite.file, std::move(*loaded)).first;
  }
  // The cache keeps its own sprite, and the caller gets a copy it may move from. The name is set
  // again because the cache is keyed by file only, and the entry holds the name it was first
  // loaded under.
  ArtSprite copy = it->second;
  copy.name = sprite.name;
  return copy;
}

std::optional<std::vector<BuiltPage>> ArtPacker::PackSprites(const std::vector<SpriteFile>& sprites,
                                                             std::string (*pageFile)(int)) {
  std::vector<ArtSprite> art;
  bool ok = true;
  // Goes through all sprites even after a failure, but packs nothing unless every one of them
  // loaded.
  for (const SpriteFile& s : sprites) {
    auto sprite = Sprite(s);
    if (sprite)
      art.push_back(std::move(*sprite));
    else
      ok = false;
  }
  if (!ok) return std::nullopt;
  return AtlasBuilder::Build(art, pageFile);
}

// "car_red" gives "car". Without an underscore, find returns npos and the whole name becomes a
// group of its own.
std::string ArtPacker::GroupOf(const std::string& spriteName) { return spriteName.substr(0, spriteName.find('_')); }

std::optional<std::vector<BuiltPage>> ArtPacker::PackFolder(const std::string& folder,
                                                            const std::vector<SpriteFile>& sprites) {
  if (!groupedFolders_.count(folder)) return PackSprites(sprites, &SpriteAtlas::PageFileName);
  // The ordered map fixes the order of the groups, and with it the page numbers.
  std::map<std::string, std::vector<SpriteFile>> groups;
  for (const SpriteFile& s : sprites) groups[GroupOf(s.name)].push_back(s);
  std::vector<BuiltPage> pages;
  bool ok = true;
  for (const auto& [group, members] : groups) {
    auto built = PackSprites(members, &SpriteAtlas::PageFileName);
    if (!built) {
      ok = false;
      continue;
    }
    for (BuiltPage& page : *built) {
      // Each group's pages are numbered from 0, so they are renumbered across the folder. If the
      // first group fills two pages, the next one starts at 2, the number of pages collected so
      // far.
      page.index.page = SpriteAtlas::PageFileName(static_cast<int>(pages.size()));
      pages.push_back(std::move(page));
    }
  }
  if (!ok) return std::nullopt;
  if (pages.size() > static_cast<size_t>(SpriteAtlas::kMaxPages)) {
    Log::Error(fmt::format("Folder \"{}\" needs {} pages, at most {} are read", folder, pages.size(),
                           SpriteAtlas::kMaxPages));
    return std::nullopt;
  }
  return pages;
}

bool ArtPacker::WritePage(const BuiltPage& page, const fs::path& dir, const std::string& indexFile) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::vector<uint8_t> bytes = AtlasPage::Encode(page.pixels);
  const std::string index = page.index.Dump();
  // An error in creating the folder shows up here as a failed write. The index is written only
  // after its page succeeded.
  return WriteBytes(dir / page.index.page, bytes.data(), bytes.size()) &&
         WriteBytes(dir / indexFile, index.data(), index.size());
}

bool ArtPacker::PackTree(const fs::path& resources, const fs::path& outDir) {
  std::map<std::string, std::vector<SpriteFile>> folders;
  bool ok = ListArt(resources, folders);
  std::set<fs::path> written;
  for (const auto& [folder, sprites] : folders) {
    auto pages = PackFolder(folder, sprites);
    if (!pages) {
      ok = false;
      continue;
    }
    // The root's art has an empty folder name and goes straight into outDir.
    const fs::path dir = folder.empty() ? outDir : outDir / folder;
    for (size_t n = 0; n < pages->size(); ++n) {
      const std::string index = SpriteAtlas::IndexFileName(static_cast<int>(n));
      // WritePage stands before ok, so the short circuit can't skip the remaining pages after one
      // has failed.
      ok = WritePage((*pages)[n], dir, index) && ok;
      // Paths are normalised here and in the search below, so that different spellings such as
      // "out/./a" and "out/a" compare equal.
      written.insert((dir / (*pages)[n].index.page).lexically_normal());
      written.insert((dir / index).lexically_normal());
    }
  }
  // Pages of art that is gone (or of folders that now need fewer pages) would still be found.
  std::error_code ec;
  if (fs::is_directory(outDir, ec)) {
    // Files are collected first and removed afterwards, so the tree doesn't change while it is
    // being walked.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(outDir))
      if (entry.is_regular_file() && IsPackedFile(entry.path()) && !written.count(entry.path().lexically_normal()))
        stale.push_back(entry.path());
    for (const auto& file : stale) fs::remove(file, ec);
  }
  return ok;
}

}  // namespace dino
