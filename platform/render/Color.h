#pragma once
// Pixel colours and the conversion of design colours (0..1 floats) for SDL.
#include <algorithm>
#include <cstdint>

#include <SDL2/SDL_pixels.h>

#include "platform/object/Color.h"

namespace dino {

// One 8-bit RGBA pixel.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color32&, const Color32&) = default;
};

inline SDL_Color ToSDL(const Color& c) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

inline Color ColorFromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

inline Color Multiply(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

}  // namespace dino
