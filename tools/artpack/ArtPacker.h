#pragma once
// Rasterises the game's art at build time and packs it into atlas pages, so nothing is
// rasterised when the game loads.
//
// Every .svg (and .png) below a Resources folder is a sprite named by its resource path
// ("Textures/Dinosaur/body" for Textures/Dinosaur/body.svg). SVG is drawn at its own size,
// 100 px to a world unit, times the quality scale. The sprites of each folder go on that
// folder's pages: "<out>/<folder>/_sprites0.page" with its index "_sprites0.json" (see
// AtlasPage and AtlasIndex), then _sprites1.* and so on when one page is full.
//
// A folder named with GroupPagesIn holds the art of several things that are drawn apart (the
// cars: a match shows two of them). Its sprites are grouped by their name up to the first
// "_" ("lion_body" and "lion_head_detail" are "lion", "wheel" and "wheel_big" are "wheel"),
// and each group goes on pages of its own, numbered on from the previous group's, so a scene
// decodes only the pages of the groups it draws. Sprite names and their lookup do not change.
//
// Conventions for art:
// - Sidecar: "<name>.meta.json" beside "<name>.svg" gives the pivot (0..1 of the picture from
//   its bottom left, default [0.5, 0.5]), pixelsPerUnit (default 100) and an optional
//   sub-rectangle in art pixels from the top left:
//     {"pivot": [0.5, 0.0], "pixelsPerUnit": 100, "rect": [x, y, w, h]}
//   ("<name>.svg.meta.json" is read too; both for one picture is an error.) It is folded
//   into the page's index and not shipped on its own.
// - Shape libraries: shapes drawn once and used by many pictures (wheels, eyes, lamps) live
//   in a file named "_<name>.svg" in the folder of the art that uses them, or in a folder
//   below it, each shape with an id:
//     <svg xmlns="http://www.w3.org/2000/svg"><defs><g id="wheel">...</g></defs></svg>
//   Art draws one with <use href="_parts.svg#wheel" x="10" y="60"/> (xlink:href works too).
//   librsvg reads referenced files only from the referring file's folder and below, so a
//   library in a parent folder ("../_parts.svg") draws nothing: such references, and ones
//   to missing files or to files that are not libraries, fail the build. Libraries are never
//   packed as sprites themselves.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/artpack/ArtSprite.h"
#include "tools/artpack/AtlasBuilder.h"

namespace dino {

class ArtPacker {
 public:
  struct SpriteFile {
    std::string name;  // listed in the index under this name
    std::filesystem::path file;
  };

  explicit ArtPacker(float scale = 1.f) : scale_(scale > 0.f ? scale : 1.f) {}
  float Scale() const { return scale_; }

  // The folder (a resource path, "Textures/Cars") gets one set of pages per name group.
  void GroupPagesIn(std::string folder) { groupedFolders_.insert(std::move(folder)); }
  // "lion_head_body" -> "lion"; a name without "_" is its own group.
  static std::string GroupOf(const std::string& spriteName);

  // Packs every folder below `resources` into the same folder below `outDir` and removes page
  // files there that this run did not write. False when any art fails (every failure logged);
  // nothing is left half-written for the folders that packed.
  bool PackTree(const std::filesystem::path& resources, const std::filesystem::path& outDir);

  // Pages for a set of art files (a bundle's), the page files named by pageFile. nullopt
  // when any art fails. A file's picture is rasterised once per packer.
  std::optional<std::vector<BuiltPage>> PackSprites(const std::vector<SpriteFile>& sprites,
                                                    std::string (*pageFile)(int page));

  // The art files below `resources` by folder ("" for the root), each named by its file
  // name without extension; false when one name has two files (.svg and .png).
  static bool ListArt(const std::filesystem::path& resources, std::map<std::string, std::vector<SpriteFile>>& out);

  // Writes a page's pixels and index into `dir` (index file name: indexFile(n)).
  static bool WritePage(const BuiltPage& page, const std::filesystem::path& dir, const std::string& indexFile);

 private:
  std::optional<ArtSprite> Sprite(const SpriteFile& sprite);
  // A folder's pages, grouped when the folder asks for it.
  std::optional<std::vector<BuiltPage>> PackFolder(const std::string& folder, const std::vector<SpriteFile>& sprites);

  float scale_;
  std::map<std::filesystem::path, ArtSprite> rasterised_;
  std::set<std::string> groupedFolders_;
};

}  // namespace dino
