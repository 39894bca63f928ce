#include "platform/render/Texture.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "platform/object/Log.h"

namespace dino {

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, std::string name) {
  if (!renderer || !surface) {
    Log::Error(fmt::format("Texture '{}': no renderer or no picture", name));
    return nullptr;
  }
  SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer, surface);
  if (!handle) {
    Log::Error(fmt::format("Texture '{}': upload failed: {}", name, SDL_GetError()));
    return nullptr;
  }
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  return std::shared_ptr<Texture>(new Texture(handle, surface->w, surface->h, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromRgba(SDL_Renderer* renderer, int width, int height, const void* pixels,
                                           int pitch, std::string name) {
  if (!renderer || !pixels) {
    Log::Error(fmt::format("Texture '{}': no renderer or no picture", name));
    return nullptr;
  }
  SDL_Texture* handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!handle || SDL_UpdateTexture(handle, nullptr, pixels, pitch) != 0) {
    Log::Error(fmt::format("Texture '{}': upload failed: {}", name, SDL_GetError()));
    if (handle) SDL_DestroyTexture(handle);
    return nullptr;
  }
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  return std::shared_ptr<Texture>(new Texture(handle, width, height, std::move(name)));
}

std::shared_ptr<Texture> Texture::Solid(SDL_Renderer* renderer, int width, int height, Color color) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(fmt::format("Texture: solid {}x{} failed: {}", width, height, SDL_GetError()));
    return nullptr;
  }
  SDL_Color c = ToSDL(color);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
  auto texture = FromSurface(renderer, surface, "solid");
  SDL_FreeSurface(surface);
  return texture;
}

Texture::~Texture() {
  if (handle_) SDL_DestroyTexture(handle_);
}

}  // namespace dino
