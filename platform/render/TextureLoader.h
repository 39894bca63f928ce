#pragma once
// Loads SVG and PNG art into textures and sprites. SVG is rasterised at its own pixel
// size times an optional quality scale (pixels per unit scale alike, so world sizes do
// not change). A sidecar "<file>.meta.json" may give the pivot, pixels per unit and a
// sub-rectangle:
//   {"pivot": [0.5, 0.0], "pixelsPerUnit": 100, "rect": [x, y, w, h]}
// rect is in art pixels from the top left of the picture.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <SDL2/SDL_rect.h>
#include <glm/vec2.hpp>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace dino {

struct SpriteMeta {
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;
  std::optional<SDL_Rect> rect;
};

class TextureLoader {
 public:
  explicit TextureLoader(SDL_Renderer* renderer) : renderer_(renderer) {}

  // SVG art is rasterised this many times larger than its own size (>= 1 sharpens art
  // that is drawn larger than 1:1).
  void SetSvgScale(float scale) { svgScale_ = scale > 0.f ? scale : 1.f; }
  float SvgScale() const { return svgScale_; }

  std::shared_ptr<Texture> LoadTexture(const std::string& path);
  std::shared_ptr<Texture> LoadTextureFromMemory(std::span<const uint8_t> bytes, const std::string& name);
  // Reads "<path>.meta.json" when it exists.
  std::optional<Sprite> LoadSprite(const std::string& path);
  // metaJson empty: the defaults.
  std::optional<Sprite> LoadSpriteFromMemory(std::span<const uint8_t> bytes, const std::string& name,
                                             std::string_view metaJson = {});
  // A picture decoded elsewhere (an RGBA surface, for example a downloaded picture).
  std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface, const std::string& name);

  // nullopt (and a logged error naming `name`) when the text is not a valid meta record.
  static std::optional<SpriteMeta> ParseMeta(std::string_view json, const std::string& name);

 private:
  // The decoded picture and the scale it was rasterised at (1 for PNG).
  SDL_Surface* Decode(std::span<const uint8_t> bytes, const std::string& name, float* scale);
  std::optional<Sprite> MakeSprite(std::shared_ptr<Texture> texture, float scale, const SpriteMeta& meta,
                                   const std::string& name);

  SDL_Renderer* renderer_;
  float svgScale_ = 1.f;
};

}  // namespace dino
