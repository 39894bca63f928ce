#pragma once
// The drawing target: a resizable window with an SDL renderer, or an offscreen RGBA
// surface with the software renderer (headless runs, tests, CI; needs no video device).
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/Color.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace dino {

class RenderDevice {
 public:
  // nullptr with *error set when no display (or no renderer) is available.
  static std::unique_ptr<RenderDevice> CreateWindowed(const std::string& title, int width, int height,
                                                      std::string* error = nullptr);
  static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height, std::string* error = nullptr);

  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* Window() const { return window_; }
  bool IsHeadless() const { return window_ == nullptr; }
  bool IsAccelerated() const { return accelerated_; }

  // Pixel size of what is drawn (follows window resizes).
  glm::ivec2 OutputSize() const;
  // Windowed only (a headless size is fixed).
  bool Resize(int width, int height);

  bool SetFullscreen(bool on);
  bool IsFullscreen() const { return fullscreen_; }

  void Clear(Color color);
  void Present();

  // PNG of the frame: headless, the last presented one; windowed, the back buffer, so call
  // it after drawing and before Present.
  bool SaveScreenshot(const std::string& path);
  // One pixel of the frame, origin at the bottom left (the game's screen space).
  std::optional<Color32> ReadPixel(int x, int y) const;

 private:
  RenderDevice() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  bool accelerated_ = false;
  bool fullscreen_ = false;
  bool ownsVideo_ = false;
};

}  // namespace dino
