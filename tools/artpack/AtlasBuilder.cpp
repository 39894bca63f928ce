/*
 * Places sprites in rows, tallest first, then draws the pages. Build works in two passes: the
 * first only decides a page and position for each sprite and records how much of each page is
 * used, the second allocates pages of just that size and copies the pixels in.
 */
#include "tools/artpack/AtlasBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace dino {

namespace {

struct Placement {
  // Points into the caller's vector, which must stay unchanged while Build runs.
  const ArtSprite* sprite;
  int page, x, y;
};

}  // namespace

std::vector<BuiltPage> AtlasBuilder::Build(const std::vector<ArtSprite>& sprites, std::string (*pageFile)(int)) {
  std::vector<const ArtSprite*> order;
  double area = 0;
  int widest = 1;
  for (const ArtSprite& s : sprites) {
    order.push_back(&s);
    // The area counts each sprite's gap. For 100 sprites of 98 x 98 it is 1,000,000, and with the
    // 10% slack below rows become 1049 px wide.
    area += double(s.image.width + kPadding) * double(s.image.height + kPadding);
    widest = std::max(widest, s.image.width);
  }
  std::sort(order.begin(), order.end(), [](const ArtSprite* a, const ArtSprite* b) {
    if (a->image.height != b->image.height) return a->image.height > b->image.height;
    if (a->image.width != b->image.width) return a->image.width > b->image.width;
    // std::sort is not stable, so the name settles ties and keeps the layout repeatable.
    return a->name < b->name;
  });
  // Roughly square pages: rows as wide as the square the sprites would fill.
  const int width = std::clamp(static_cast<int>(std::ceil(std::sqrt(area * 1.1))), widest, kMaxSide);

  std::vector<Placement> placed;
  std::vector<glm::ivec2> sizes;  // used width and height of each page
  int page = 0, x = 0, y = 0, rowHeight = 0;
  sizes.push_back({0, 0});
  for (const ArtSprite* s : order) {
    const int w = s->image.width, h = s->image.height;
    // With x > 0 a sprite that starts a row is never wrapped again.
    if (x > 0 && x + w > width) {  // next row
      y += rowHeight + kPadding;
      x = 0;
      rowHeight = 0;
    }
    // Only the first sprite of a row can trip this, since the later ones are no taller.
    if (y > 0 && y + h > kMaxSide) {  // next page
      ++page;
      sizes.push_back({0, 0});
      x = y = rowHeight = 0;
    }
    placed.push_back({s, page, x, y});
    sizes[page].x = std::max(sizes[page].x, x + w);
    sizes[page].y = std::max(sizes[page].y, y + h);
    x += w + kPadding;
    rowHeight = std::max(rowHeight, h);
  }

  std::vector<BuiltPage> pages;
  if (sprites.empty()) return pages;
  for (int n = 0; n <= page; ++n) {
    BuiltPage built;
    built.pixels = RgbaImage(sizes[n].x, sizes[n].y);
    built.index.page = pageFile(n);
    built.index.width = sizes[n].x;
    built.index.height = sizes[n].y;
    pages.push_back(std::move(built));
  }
  for (const Placement& p : placed) {
    BuiltPage& built = pages[p.page];
    const RgbaImage& image = p.sprite->image;
    for (int row = 0; row < image.height; ++row)
      std::memcpy(built.pixels.Row(p.y + row) + static_cast<size_t>(p.x) * 4, image.Row(row), image.Pitch());
    built.index.sprites[p.sprite->name] = {{p.x, p.y, image.width, image.height}, p.sprite->pivot,
                                           p.sprite->pixelsPerUnit};
  }
  return pages;
}

}  // namespace dino
