#pragma once
// A decoded picture: an owned RGBA32 SDL surface that the renderer can upload as a texture.
#include <SDL.h>

#include <memory>

namespace dino {

class Picture {
 public:
  // Takes ownership; the surface must already be SDL_PIXELFORMAT_RGBA32.
  explicit Picture(SDL_Surface* surface) : surface_(surface) {}

  SDL_Surface* Surface() const { return surface_.get(); }
  int Width() const { return surface_ ? surface_->w : 0; }
  int Height() const { return surface_ ? surface_->h : 0; }

 private:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
};

}  // namespace dino
