#pragma once
// Orthographic 2D camera maths. Screen space is in pixels with the origin at the bottom
// left of the whole output; the viewport is a normalised part of it.
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/render/Rect.h"

namespace dino {

class OrthoCamera {
 public:
  // Half of the visible height in world units.
  float orthographicSize = 5.f;
  glm::vec2 position{0.f, 0.f};
  // Cameras with a lower depth draw first.
  float depth = 0.f;
  // One bit per object layer (0..31).
  uint32_t cullingMask = 0xFFFFFFFFu;
  // Normalised (0..1) part of the screen, origin bottom left.
  Rect viewport{0.f, 0.f, 1.f, 1.f};
  // When > 0, overrides the aspect the viewport's pixel size gives.
  float aspectOverride = 0.f;

  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  // Width / height of the viewport.
  float Aspect() const;
  // The viewport in screen pixels (bottom-left origin).
  Rect ViewportPixels() const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const;

  glm::vec2 WorldToScreen(glm::vec2 world) const;
  glm::vec2 ScreenToWorld(glm::vec2 screen) const;
  // The world rectangle the viewport shows.
  Rect VisibleWorldRect() const;

  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

 private:
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
};

}  // namespace dino
