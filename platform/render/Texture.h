#pragma once
// A GPU (or software-renderer) texture shared through std::shared_ptr; freed with the
// last holder. Made by TextureLoader, by text rendering, or from a decoded surface.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Color.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace dino {

class TexturePool;

class Texture {
 public:
  // Uploads any SDL surface (an RGBA one keeps its alpha); nullptr and a logged error on failure.
  static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, std::string name = {});
  // Uploads rows of RGBA bytes (RgbaImage's layout; `pitch` bytes a row) as they are, with no
  // surface in between.
  static std::shared_ptr<Texture> FromRgba(SDL_Renderer* renderer, int width, int height, const void* pixels, int pitch,
                                           std::string name = {});
  // An RGBA texture whose pixels `fill` writes (rows of width * 4 bytes, no gaps), straight
  // into the texture's own memory on the software renderer. nullptr when fill returns false
  // (it logs why) or the texture cannot be made (logged here).
  static std::shared_ptr<Texture> FromFill(SDL_Renderer* renderer, int width, int height, std::string name,
                                           const std::function<bool(uint8_t* pixels)>& fill);
  // The same with the pixels written in the background: `start` begins writing them and
  // returns what waits until they are written (true) or have failed (false, having logged
  // why). The texture is whole by the time anything draws it (Handle()) or it goes; one whose
  // pixels failed draws nothing. `start` may write nothing but through the pointer it gets.
  // With a pool, the texture is taken from it when one of that size is kept, and goes back
  // to it at the end.
  using PendingFill = std::function<bool()>;
  static std::shared_ptr<Texture> FromBackgroundFill(SDL_Renderer* renderer, int width, int height, std::string name,
                                                     const std::function<PendingFill(uint8_t* pixels)>& start,
                                                     const std::shared_ptr<TexturePool>& pool = nullptr);
  // A texture of one colour (the full-screen fade uses a 1 x 1 white one).
  static std::shared_ptr<Texture> Solid(SDL_Renderer* renderer, int width, int height, Color color);
  // A texture of a known size whose pixels `make` provides the first time they are needed
  // (Handle()), for runs that draw nothing and so never decode the pictures. `make` returns
  // a texture of that size, or nullptr having logged why; either way it is asked only once.
  static std::shared_ptr<Texture> Deferred(int width, int height, std::string name,
                                           std::function<std::shared_ptr<Texture>()> make);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The renderer's texture; for a deferred one, made now (nullptr if that failed).
  SDL_Texture* Handle() const {
    if (pending_) Settle();
    return handle_ || !make_ ? handle_ : Make();
  }
  // False while a deferred texture's pixels have not been made (pixels being written in the
  // background count as made).
  bool HasPixels() const { return !make_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Name() const { return name_; }
  // Keeps the renderer's owner alive while this texture exists, so a texture held past its
  // renderer's system (by a component or the asset cache at world teardown) is still freed
  // before the renderer.
  void KeepOwnerAlive(std::shared_ptr<const void> owner) { owner_ = std::move(owner); }

 private:
  Texture(SDL_Texture* handle, int width, int height, std::string name)
      : handle_(handle), width_(width), height_(height), name_(std::move(name)) {}
  SDL_Texture* Make() const;
  // Waits for pixels written in the background and hands them to the renderer.
  void Settle() const;

  mutable SDL_Texture* handle_;
  mutable std::function<std::shared_ptr<Texture>()> make_;  // set while deferred
  mutable std::shared_ptr<Texture> made_;                   // what make_ gave; owns handle_
  mutable std::function<bool()> pending_;                   // set while pixels are being written
  std::weak_ptr<TexturePool> pool_;                         // where handle_ goes back to
  int width_;
  int height_;
  std::string name_;
  std::shared_ptr<const void> owner_;  // released after the texture (member order)
};

}  // namespace dino
