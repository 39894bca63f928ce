#pragma once
// Page textures let go of, kept for the next page of the same size. A scene switch frees the
// old scene's pages before the new scene loads, and pages are mostly of a few sizes; making
// a texture anew costs an allocation and, on the software renderer, blanking every pixel
// that the page's decode then overwrites. The pool holds a few textures within a byte
// budget and destroys the rest. One pool serves one renderer and must go before it.
#include <cstddef>
#include <vector>

struct SDL_Texture;

namespace dino {

class TexturePool {
 public:
  static constexpr size_t kMaxTextures = 4;
  static constexpr size_t kMaxBytes = 32u << 20;

  TexturePool() = default;
  ~TexturePool();
  TexturePool(const TexturePool&) = delete;
  TexturePool& operator=(const TexturePool&) = delete;

  // An RGBA32 texture of this size and SDL access kind, reset to plain blending with no
  // colour or alpha change; nullptr when none is kept. Its pixels are whatever the last page
  // left.
  SDL_Texture* Take(int width, int height, int access);
  // Keeps the texture, or destroys it when the pool is full (the oldest kept goes first).
  void Give(SDL_Texture* texture);

  size_t Count() const { return kept_.size(); }
  size_t Bytes() const { return bytes_; }

 private:
  struct Kept {
    SDL_Texture* texture;
    size_t bytes;
  };
  std::vector<Kept> kept_;  // oldest first
  size_t bytes_ = 0;
};

}  // namespace dino
