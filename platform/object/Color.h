/*
 * A plain colour value with a few constants and a blend; equality compares the floats exactly.
 */
#pragma once
#include <algorithm>

namespace dino {

// RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(const Color& x, const Color& y, float t) {
    // Prevents extrapolation: t = 1.5 blends as 1, t = -0.2 as 0.
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace dino
