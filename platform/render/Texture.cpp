/*
 * Creates textures in three states: ready, with pixels still being written (pending_), or with
 * pixels not yet asked for (make_). Handle() moves the last two to ready through Settle() and
 * Make(), each of which uses up its callback, so the work and any failure happen once. The
 * destructor settles what is still pending, then gives the SDL texture back to its pool or
 * destroys it, unless made_ owns it.
 */
#include "platform/render/Texture.h"

#include <new>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "platform/object/Log.h"
#include "platform/render/TexturePool.h"

namespace dino {

// The surface stays the caller's to free, on success as well as on failure.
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
  // Set explicitly so that alpha is blended whatever blend mode the surface carried.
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
    // The texture may exist although the upload failed, and nothing owns it yet.
    if (handle) SDL_DestroyTexture(handle);
    return nullptr;
  }
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  return std::shared_ptr<Texture>(new Texture(handle, width, height, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromFill(SDL_Renderer* renderer, int width, int height, std::string name,
                                           const std::function<bool(uint8_t* pixels)>& fill) {
  // Runs fill at once inside the start callback and wraps its result as an already finished wait,
  // so both kinds of fill share one path. No pool is passed.
  auto texture = FromBackgroundFill(renderer, width, height, std::move(name), [&](uint8_t* pixels) -> PendingFill {
    const bool filled = fill(pixels);
    return [filled] { return filled; };
  });
  // Handle() settles the texture right here; after a failed fill it is null, which turns the
  // failure into a nullptr for the caller.
  return texture && texture->Handle() ? texture : nullptr;
}

std::shared_ptr<Texture> Texture::FromBackgroundFill(SDL_Renderer* renderer, int width, int height, std::string name,
                                                     const std::function<PendingFill(uint8_t* pixels)>& start,
                                                     const std::shared_ptr<TexturePool>& pool) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) {
    Log::Error(fmt::format("Texture '{}': no renderer", name));
    return nullptr;
  }
  const size_t pitch = static_cast<size_t>(width) * 4;
  // A released texture of this size when the pool keeps one, else a new one.
  auto obtain = [&](SDL_TextureAccess access) {
    SDL_Texture* handle = pool ? pool->Take(width, height, access) : nullptr;
    return handle ? handle : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, width, height);
  };
  auto pending = [&](SDL_Texture* handle, PendingFill settle) {
    // Needed for pooled and new textures alike, since SDL creates textures with blending off.
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    std::shared_ptr<Texture> texture(new Texture(handle, width, height, name));
    texture->pool_ = pool;
    texture->pending_ = std::move(settle);
    return texture;
  };
  if ((info.flags & SDL_RENDERER_SOFTWARE) == 0) {
    // Elsewhere a streaming texture keeps a second copy of its pixels: fill a buffer and
    // upload it once it is written.
    std::shared_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[pitch * static_cast<size_t>(height)]);
    if (!pixels) {
      Log::Error(fmt::format("Texture '{}': no memory for {}x{} pixels", name, width, height));
      return nullptr;
    }
    SDL_Texture* handle = obtain(SDL_TEXTUREACCESS_STATIC);
    if (!handle) {
      Log::Error(fmt::format("Texture '{}': {}x{} upload failed: {}", name, width, height, SDL_GetError()));
      return nullptr;
    }
    // start runs while this closure is built, so writing begins before the function returns, and
    // only after the buffer and the texture both exist. The closure shares ownership of the
    // buffer, which keeps it alive until the writers are done and the upload has read it.
    return pending(handle, [handle, pixels, pitch, name, written = start(pixels.get())] {
      if (!written()) return false;
      if (SDL_UpdateTexture(handle, nullptr, pixels.get(), static_cast<int>(pitch)) == 0) return true;
      Log::Error(fmt::format("Texture '{}': upload failed: {}", name, SDL_GetError()));
      return false;
    });
  }
  // The software renderer's texture is a surface in memory: its pixels are written in place,
  // and it stays locked until they are.
  SDL_Texture* handle = obtain(SDL_TEXTUREACCESS_STREAMING);
  void* pixels = nullptr;
  int lockedPitch = 0;
  // The writers assume rows of exactly width * 4 bytes, so a texture locked with padded rows is
  // refused: at width 100 the pitch has to be 400.
  if (!handle || SDL_LockTexture(handle, nullptr, &pixels, &lockedPitch) != 0 ||
      static_cast<size_t>(lockedPitch) != pitch) {
    Log::Error(fmt::format("Texture '{}': {}x{} upload failed: {}", name, width, height, SDL_GetError()));
    if (handle) SDL_DestroyTexture(handle);
    return nullptr;
  }
  return pending(handle, [handle, written = start(static_cast<uint8_t*>(pixels))] {
    // Waiting comes first because the writers use the locked memory; the unlock follows even when
    // they failed.
    const bool ok = written();
    SDL_UnlockTexture(handle);
    return ok;
  });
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

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::string name,
                                           std::function<std::shared_ptr<Texture>()> make) {
  // With a null handle_ and make_ set, the size is known at once, and the first Handle() call goes
  // to Make().
  std::shared_ptr<Texture> texture(new Texture(nullptr, width, height, std::move(name)));
  texture->make_ = std::move(make);
  return texture;
}

SDL_Texture* Texture::Make() const {
  // make_ is emptied before the call, so a failed attempt is not repeated: later Handle() calls
  // find neither a handle nor a maker and return nullptr.
  auto make = std::move(make_);
  make_ = nullptr;
  made_ = make();
  // The promised size may already be in use, for example in sprite rects checked against Width()
  // and Height(), so other dimensions count as a failure.
  if (made_ && (made_->Width() != width_ || made_->Height() != height_)) {
    Log::Error(fmt::format("Texture '{}': its pixels came as {}x{}, not {}x{}", name_, made_->Width(),
                           made_->Height(), width_, height_));
    made_.reset();
  }
  // Reads the inner handle directly, without settling it, so make must return a texture whose
  // pixels are complete, as FromFill does.
  handle_ = made_ ? made_->handle_ : nullptr;
  return handle_;
}

void Texture::Settle() const {
  auto pending = std::move(pending_);
  pending_ = nullptr;
  if (pending()) return;
  // A failed texture is destroyed instead of going back to the pool, and the null handle_ leaves
  // the destructor nothing to free.
  SDL_DestroyTexture(handle_);
  handle_ = nullptr;
}

Texture::~Texture() {
  if (pending_) Settle();  // the pixels' writers hold the texture's memory
  if (made_) {
    // Members are destroyed in reverse order, which would release owner_ before made_; resetting
    // it in the destructor's body comes before both.
    made_.reset();  // while the renderer's owner is still held
  } else if (handle_) {
    // The pool is held weakly, so a texture that outlives it is destroyed directly.
    if (auto pool = pool_.lock())
      pool->Give(handle_);
    else
      SDL_DestroyTexture(handle_);
  }
}

}  // namespace dino
