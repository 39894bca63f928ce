#pragma once
// Shared helpers for the rendering tests: a headless device, log capture and pixel checks.
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/object/Log.h"
#include "platform/render/Color.h"
#include "platform/render/RenderDevice.h"

namespace dino::test {

// Installs its own quiet log for the test's lifetime and keeps warnings and errors.
class RenderLogCapture {
 public:
  RenderLogCapture() {
    log_.SetEcho(false);
    log_.Subscribe([this](const std::string& text, LogType type) {
      if (type != LogType::Info) lines.push_back(text);
    });
  }
  bool Contains(const std::string& part) const {
    for (auto& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  Log log_;
};

inline std::unique_ptr<RenderDevice> MakeDevice(int w, int h) {
  std::string error;
  auto device = RenderDevice::CreateHeadless(w, h, &error);
  EXPECT_NE(device, nullptr) << error;
  return device;
}

// A 4 x 4 picture in 2 x 2 blocks: top left red, top right green, bottom left blue,
// bottom right white. (SDL's software triangle filler samples 2 x 2 textures wrongly.)
inline SDL_Surface* QuadrantSurface() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      bool left = x < 2, top = y < 2;
      px[0] = (top && left) || (!top && !left) ? 255 : 0;
      px[1] = (top && !left) || (!top && !left) ? 255 : 0;
      px[2] = !top ? 255 : 0;
      px[3] = 255;
    }
  return s;
}

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

inline Color32 PixelAt(const RenderDevice& device, int x, int y) {
  auto pixel = device.ReadPixel(x, y);
  EXPECT_TRUE(pixel.has_value()) << "no pixel at " << x << "," << y;
  return pixel.value_or(Color32{});
}

inline std::string Describe(Color32 c) {
  std::string text = "(";  // appended, not "(" + ...: g++ 12 misreads that as an overflow
  for (int v : {c.r, c.g, c.b, c.a}) text += std::to_string(v) + ",";
  text.back() = ')';
  return text;
}

}  // namespace dino::test
