#pragma once
// Rendered texts as textures, kept by text, size, colour and wrap width; the least
// recently used ones are dropped beyond the capacity (holders keep theirs alive).
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/object/Color.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;

namespace dino {

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, Font& font, size_t capacity = 256)
      : renderer_(renderer), font_(font), capacity_(capacity > 0 ? capacity : 1) {}

  // nullptr for an empty text or size <= 0.
  std::shared_ptr<Texture> Get(std::string_view text, int size, Color color, int wrapWidth = 0);

  Font& GetFont() { return font_; }
  size_t Size() const { return entries_.size(); }
  size_t Capacity() const { return capacity_; }
  void Clear();

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    std::list<std::string>::iterator age;
  };

  SDL_Renderer* renderer_;
  Font& font_;
  size_t capacity_;
  std::list<std::string> ages_;  // most recent first
  std::unordered_map<std::string, Entry> entries_;
  std::string key_;
};

}  // namespace dino
