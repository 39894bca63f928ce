#pragma once
// Lays sprites out on atlas pages: rows of sprites sorted by height, a gap of kPadding
// transparent pixels between neighbours (so filtering never bleeds one into the next), a
// new page when one is full. Sides never pass kMaxSide. The same sprites always give the
// same pages.
#include <string>
#include <vector>

#include "platform/render/AtlasIndex.h"
#include "platform/render/AtlasPage.h"
#include "platform/render/RgbaImage.h"
#include "tools/artpack/ArtSprite.h"

namespace dino {

struct BuiltPage {
  RgbaImage pixels;
  AtlasIndex index;  // index.page is the page's file name
};

class AtlasBuilder {
 public:
  static constexpr int kPadding = 2;
  static constexpr int kMaxSide = AtlasPage::kMaxSide;

  // Page n's file is pageFiles(n). Every sprite's sides must be at most kMaxSide.
  static std::vector<BuiltPage> Build(const std::vector<ArtSprite>& sprites,
                                      std::string (*pageFile)(int page));
};

}  // namespace dino
