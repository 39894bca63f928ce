/*
 * Keeps textures that callers let go of and hands them out again on an exact match of size, access
 * and pixel format. Take passes ownership to the caller and Give takes it back, while bytes_
 * follows the summed sizes in kept_.
 */
#include "platform/render/TexturePool.h"

#include <SDL2/SDL.h>

namespace dino {

namespace {
size_t BytesOf(SDL_Texture* texture) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  // Four bytes a pixel, as in RGBA32: 1024 x 1024 counts as 4 MiB.
  return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}
}  // namespace

TexturePool::~TexturePool() {
  for (const Kept& k : kept_) SDL_DestroyTexture(k.texture);
}

SDL_Texture* TexturePool::Take(int width, int height, int access) {
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    Uint32 format = 0;
    int a = 0, w = 0, h = 0;
    SDL_QueryTexture(it->texture, &format, &a, &w, &h);
    if (w != width || h != height || a != access || format != SDL_PIXELFORMAT_RGBA32) continue;
    SDL_Texture* texture = it->texture;
    bytes_ -= it->bytes;
    kept_.erase(it);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return texture;
  }
  return nullptr;
}

void TexturePool::Give(SDL_Texture* texture) {
  if (!texture) return;
  const size_t bytes = BytesOf(texture);
  // Queued, a texture over the whole budget would push out the others and then itself.
  if (bytes > kMaxBytes) {
    SDL_DestroyTexture(texture);
    return;
  }
  kept_.push_back({texture, bytes});
  bytes_ += bytes;
  while (kept_.size() > kMaxTextures || bytes_ > kMaxBytes) {
    SDL_DestroyTexture(kept_.front().texture);
    bytes_ -= kept_.front().bytes;
    kept_.erase(kept_.begin());
  }
}

}  // namespace dino
