/*
 * Creates an SDL renderer on a window or on a memory surface, and owns what SDL hands out until
 * the destructor. A frame runs from Clear to Present, and drawing_ marks that span; SaveScreenshot
 * uses it to tell whether a window's back buffer may be read. A window can also keep a copy of the
 * presented frame in kept_, while a headless device reads straight from its surface. When creation
 * fails, the half-built device is destroyed on return and releases what it had so far.
 */
#include "platform/render/RenderDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include "platform/object/Log.h"

namespace dino {

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, matching the format
// asked of SDL_RenderReadPixels.
SDL_Surface* NewTargetSurface(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::CreateWindowed(const std::string& title, int width, int height,
                                                           std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, fmt::format("no display: video init failed: {}", SDL_GetError()));
    return nullptr;
  }
  std::unique_ptr<RenderDevice> device(new RenderDevice());
  // Set before the first early return, so that the destructor undoes the video init on those paths
  // too.
  device->ownsVideo_ = true;
  if (SDL_GetNumVideoDisplays() < 1) {
    SetError(error, "no display available");
    return nullptr;
  }
  device->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!device->window_) {
    SetError(error, fmt::format("no display: window creation failed: {}", SDL_GetError()));
    return nullptr;
  }
  device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (device->renderer_) {
    device->accelerated_ = true;
  } else {
    // Software drawing is slower but works, so this is a warning; creation fails only if the
    // second try does too.
    Log::Warning(fmt::format("RenderDevice: no accelerated renderer ({}), using software", SDL_GetError()));
    device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!device->renderer_) {
    SetError(error, fmt::format("renderer creation failed: {}", SDL_GetError()));
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
  return device;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    SetError(error, fmt::format("bad headless size {}x{}", width, height));
    return nullptr;
  }
  std::unique_ptr<RenderDevice> device(new RenderDevice());
  device->surface_ = NewTargetSurface(width, height);
  if (device->surface_) device->renderer_ = SDL_CreateSoftwareRenderer(device->surface_);
  // Also catches a failed surface, as renderer_ is then still null.
  if (!device->renderer_) {
    SetError(error, fmt::format("offscreen renderer failed: {}", SDL_GetError()));
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
  return device;
}

// The renderer goes before the surface or window it draws to, and the video subsystem last, once
// the window is gone.
RenderDevice::~RenderDevice() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (kept_) SDL_FreeSurface(kept_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 RenderDevice::OutputSize() const {
  if (surface_) return {surface_->w, surface_->h};
  int w = 0, h = 0;
  // Asks the renderer rather than the window: on a high-DPI display the output can have more
  // pixels than the window's nominal size.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

bool RenderDevice::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (window_) {
    SDL_SetWindowSize(window_, width, height);
    return true;
  }
  // The software renderer is bound to its surface; replacing both would orphan every
  // texture made so far, so a headless size is fixed: make a new device instead.
  Log::Warning("RenderDevice: a headless device cannot be resized");
  return false;
}

bool RenderDevice::SetFullscreen(bool on) {
  if (!window_) return false;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(fmt::format("RenderDevice: fullscreen switch failed: {}", SDL_GetError()));
    return false;
  }
  fullscreen_ = on;
  return true;
}

void RenderDevice::Clear(Color color) {
  SDL_Color c = ToSDL(color);
  // A clip left from the last frame would cut off what is drawn next.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  drawing_ = true;
}

void RenderDevice::Present() {
  // The copy has to be read before SDL_RenderPresent, after which the back buffer's content is
  // undefined. The surface is reused from frame to frame and made anew when the output size
  // changes.
  if (keepFrames_ && window_) {
    glm::ivec2 size = OutputSize();
    if (kept_ && (kept_->w != size.x || kept_->h != size.y)) {
      SDL_FreeSurface(kept_);
      kept_ = nullptr;
    }
    if (!kept_) kept_ = NewTargetSurface(size.x, size.y);
    if (kept_ && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, kept_->pixels, kept_->pitch) != 0) {
      Log::Warning(fmt::format("RenderDevice: cannot keep the frame: {}", SDL_GetError()));
      // Dropped on failure, so that a later screenshot cannot save an older frame as if it were
      // the last.
      SDL_FreeSurface(kept_);
      kept_ = nullptr;
    }
  }
  SDL_RenderPresent(renderer_);
  drawing_ = false;
}

void RenderDevice::KeepPresentedFrames(bool on) {
  keepFrames_ = on;
  if (!on && kept_) {
    SDL_FreeSurface(kept_);
    kept_ = nullptr;
  }
}

bool RenderDevice::SaveScreenshot(const std::string& path) {
  // Between frames a window has just the kept copy to offer. A headless device goes on below,
  // since its surface still holds the pixels after Present.
  if (window_ && !drawing_) {
    if (!kept_) {
      Log::Error(fmt::format("RenderDevice: screenshot '{}': no frame being drawn and none kept", path));
      return false;
    }
    bool ok = IMG_SavePNG(kept_, path.c_str()) == 0;
    if (!ok) Log::Error(fmt::format("RenderDevice: screenshot '{}' failed: {}", path, SDL_GetError()));
    return ok;
  }
  glm::ivec2 size = OutputSize();
  SDL_Surface* shot = NewTargetSurface(size.x, size.y);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) Log::Error(fmt::format("RenderDevice: screenshot '{}' failed: {}", path, SDL_GetError()));
  SDL_FreeSurface(shot);
  return ok;
}

std::optional<Color32> RenderDevice::ReadPixel(int x, int y) const {
  glm::ivec2 size = OutputSize();
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) return std::nullopt;
  // SDL counts rows from the top: in a 720-pixel-high frame, y 0 reads row 719.
  SDL_Rect one{x, size.y - 1 - y, 1, 1};
  uint8_t rgba[4];
  if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) return std::nullopt;
  return Color32{rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace dino
