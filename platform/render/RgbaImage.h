#pragma once
// A picture in memory: 8-bit RGBA (bytes in that order), straight alpha, rows top down
// without gaps (pitch = width * 4). The form art is packed in and decoded to.
#include <cstdint>
#include <vector>

namespace dino {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {}

  size_t Pitch() const { return static_cast<size_t>(width) * 4; }
  uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * Pitch(); }
  const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * Pitch(); }
};

}  // namespace dino
