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
  // Windowed: copy each frame just before it is shown, so a screenshot taken after Present
  // (when a run ends) still has a fully drawn frame. Costs a read-back a frame.
  void KeepPresentedFrames(bool on);

  // PNG of the frame. Headless: the last presented one. Windowed: the back buffer while a
  // frame is being drawn (a frame starts with Clear; take it before Present); otherwise
  // the kept copy (KeepPresentedFrames), or nothing, as a shown back buffer is undefined.
  bool SaveScreenshot(const std::string& path);
  // One pixel of the frame, origin at the bottom left (the game's screen space).
  std::optional<Color32> ReadPixel(int x, int y) const;

 private:
  RenderDevice() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  SDL_Surface* kept_ = nullptr;  // windowed: the last presented frame
  bool keepFrames_ = false;
  bool drawing_ = false;  // cleared and not yet presented
  bool accelerated_ = false;
  bool fullscreen_ = false;
  bool ownsVideo_ = false;
};

}  // namespace dino
