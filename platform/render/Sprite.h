#pragma once
// A picture to draw: a part of a texture, the point it hangs from and its scale to world
// units (world size = pixels / pixelsPerUnit).
#include <memory>

#include <SDL2/SDL_rect.h>
#include <glm/vec2.hpp>

#include "platform/render/Texture.h"

namespace dino {

struct Sprite {
  std::shared_ptr<Texture> texture;
  // Texture pixels, origin top left (as the picture is stored).
  SDL_Rect rect{0, 0, 0, 0};
  // 0..1 of the rect, origin bottom left; (0.5, 0.5) is the centre.
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;

  glm::vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  explicit operator bool() const { return texture != nullptr; }
};

}  // namespace dino
