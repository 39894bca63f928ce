#pragma once
// Loads art into textures and sprites: packed atlas pages (the form the build makes, see
// AtlasPage and AtlasIndex), and SVG or PNG files for tests and for working from the source
// tree. SVG is rasterised with librsvg at its own pixel size times an optional quality
// scale (pixels per unit scale alike, so world sizes do not change). A sidecar
// "<name>.meta.json" (or "<name>.svg.meta.json") may give the pivot, pixels per unit and a
// sub-rectangle:
//   {"pivot": [0.5, 0.0], "pixelsPerUnit": 100, "rect": [x, y, w, h]}
// rect is in art pixels from the top left of the picture.
//
// A page is decoded once while anything holds its texture: every sprite of a page shares it.
// Its bands are decoded on a few threads of the loader's own, straight into the texture, and
// a page read from a file decodes in the background while the caller goes on (the texture
// waits for it when first drawn). Page textures let go of are kept a while for the next page
// of their size (TexturePool).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_rect.h>
#include <glm/vec2.hpp>

#include "platform/object/WorkerPool.h"
#include "platform/render/AtlasIndex.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TexturePool.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace dino {

struct SpriteMeta {
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;
  std::optional<SDL_Rect> rect;
};

// Held by a shared_ptr: a page whose decoding waits keeps a weak hold on its loader.
class TextureLoader : public std::enable_shared_from_this<TextureLoader> {
 public:
  // Art files and pages are small; anything past this is a mistake or an attack through a bundle.
  static constexpr size_t kMaxFileBytes = 32u << 20;

  explicit TextureLoader(SDL_Renderer* renderer) : renderer_(renderer) {}

  // SVG art is rasterised this many times larger than its own size (>= 1 sharpens art
  // that is drawn larger than 1:1).
  void SetSvgScale(float scale) { svgScale_ = scale > 0.f ? scale : 1.f; }
  float SvgScale() const { return svgScale_; }

  // PNG, SVG or an atlas page, told apart by their first bytes.
  std::shared_ptr<Texture> LoadTexture(const std::string& path);
  std::shared_ptr<Texture> LoadTextureFromMemory(std::span<const uint8_t> bytes, const std::string& name);
  // SVG or PNG; reads the sidecar when there is one. SVG references to shape libraries
  // resolve against the file's folder.
  std::optional<Sprite> LoadSprite(const std::string& path);
  // metaJson empty: the defaults. Shape libraries are out of reach from memory.
  std::optional<Sprite> LoadSpriteFromMemory(std::span<const uint8_t> bytes, const std::string& name,
                                             std::string_view metaJson = {});
  // A picture decoded elsewhere (an RGBA surface, for example a downloaded picture).
  std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface, const std::string& name);

  // The texture of a page file; the one already made while anything still holds it. With
  // `decodeNow` false (nothing is drawn) the file is read and its header checked, and the
  // pixels are decoded only when something draws the texture. A damaged band is found when
  // the pixels are decoded: one error line, and the texture draws nothing.
  std::shared_ptr<Texture> LoadPage(const std::string& file, bool decodeNow = true);
  // A sprite on a page texture; nullopt when the entry's rect is not inside the texture.
  static std::optional<Sprite> SpriteOnPage(std::shared_ptr<Texture> page, const AtlasEntry& entry,
                                            const std::string& name);
  // A sprite of a page held in memory (a bundle's): `indexText` is the page's index, `sprite`
  // the name it lists, and `key` names these bytes for the page cache (bundle and entry).
  std::optional<Sprite> LoadPackedSprite(std::span<const uint8_t> page, std::string_view indexText,
                                         const std::string& sprite, const std::string& key);

  // nullopt (and a logged error naming `name`) when the text is not a valid meta record.
  static std::optional<SpriteMeta> ParseMeta(std::string_view json, const std::string& name);

 private:
  struct CachedPage {
    std::weak_ptr<Texture> texture;
    std::shared_ptr<const AtlasIndex> index;  // kept for pages held in memory only
  };

  // The uploaded picture and the scale it was rasterised at (1 for PNG and pages).
  std::shared_ptr<Texture> MakeTexture(std::span<const uint8_t> bytes, const std::string& name,
                                       const std::string& baseFile, float* scale);
  std::shared_ptr<Texture> DecodePage(std::span<const uint8_t> bytes, const std::string& name);
  // A page file's texture, its header read now and its bands in the background.
  std::shared_ptr<Texture> StartPage(const std::string& file);
  // A page file's texture decoded when first drawn.
  std::shared_ptr<Texture> DeferPage(const std::string& file);
  std::optional<Sprite> SpriteFromBytes(std::span<const uint8_t> bytes, const std::string& name,
                                        std::string_view metaJson, const std::string& baseFile);
  std::optional<Sprite> MakeSprite(std::shared_ptr<Texture> texture, float scale, const SpriteMeta& meta,
                                   const std::string& name);
  CachedPage* FindPage(const std::string& key);
  void RememberPage(const std::string& key, CachedPage page);

  SDL_Renderer* renderer_;
  float svgScale_ = 1.f;
  std::unordered_map<std::string, CachedPage> pages_;
  std::shared_ptr<TexturePool> pool_ = std::make_shared<TexturePool>();
  WorkerPool workers_;  // decodes the bands of a large page side by side
};

}  // namespace dino
