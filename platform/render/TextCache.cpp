/*
 * Get composes a key, looks it up in entries_ and renders only on a miss; the map and the age list
 * change together, so the list's back names the entry to evict.
 */
#include "platform/render/TextCache.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "platform/render/Color.h"

namespace dino {

std::shared_ptr<Texture> TextCache::Get(std::string_view text, int size, Color color, int wrapWidth) {
  if (text.empty() || size <= 0) return nullptr;
  if (wrapWidth < 0) wrapWidth = 0;
  SDL_Color c = ToSDL(color);
  key_.assign(text);
  // The separators keep "a1" at size 2 apart from "a" at size 12.
  fmt::format_to(std::back_inserter(key_), "\x1f{}\x1f{:02x}{:02x}{:02x}{:02x}\x1f{}", size, c.r, c.g, c.b, c.a,
                 wrapWidth);
  auto found = entries_.find(key_);
  if (found != entries_.end()) {
    // Splicing relinks the node without copying it, so the stored iterator stays valid.
    ages_.splice(ages_.begin(), ages_, found->second.age);
    return found->second.texture;
  }
  SDL_Surface* surface = font_.RenderSurface(text, size, color, wrapWidth);
  if (!surface) return nullptr;
  auto texture = Texture::FromSurface(renderer_, surface, "text");
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  // Room is made before inserting; capacity_ is at least 1, so ages_ has a back here.
  while (entries_.size() >= capacity_) {
    entries_.erase(ages_.back());
    ages_.pop_back();
  }
  ages_.push_front(key_);
  entries_.emplace(key_, Entry{texture, ages_.begin()});
  return texture;
}

void TextCache::Clear() {
  entries_.clear();
  ages_.clear();
}

}  // namespace dino
