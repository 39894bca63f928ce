#pragma once
// The index of one atlas page: which sprites it holds, where, and how they hang.
//   {"format": 1, "page": "_sprites0.page", "size": [512, 256],
//    "sprites": {"body": {"rect": [2, 2, 90, 100], "pivot": [0.5, 0.0], "pixelsPerUnit": 100}, ...}}
// Sprite names are resource paths relative to the folder the page serves ("body" in the
// page of Textures/Dinosaur; the whole path in a bundle's pages). rect is in page pixels
// from the top left; pivot is 0..1 of the rect from its bottom left; pixelsPerUnit already
// includes the scale the art was rasterised at.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <SDL2/SDL_rect.h>
#include <glm/vec2.hpp>

namespace dino {

struct AtlasEntry {
  SDL_Rect rect{0, 0, 0, 0};
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;
};

struct AtlasIndex {
  static constexpr int kFormat = 1;

  std::string page;  // the page file, beside the index
  int width = 0;
  int height = 0;
  std::map<std::string, AtlasEntry, std::less<>> sprites;

  const AtlasEntry* Find(std::string_view name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
  }

  std::string Dump() const;
  // nullopt with one error line naming `name` when the text is not a valid index (a rect
  // outside the page, a non-positive pixelsPerUnit, a page name that leaves the folder).
  static std::optional<AtlasIndex> Parse(std::string_view text, const std::string& name);
};

}  // namespace dino
