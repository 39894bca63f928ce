/*
 * Converts between world units and screen pixels through two rectangles: the viewport in pixels
 * and the part of the world it shows. The seen height comes from orthographicSize and the seen
 * width from the aspect, and WorldToScreen and ScreenToWorld run the same linear mapping in
 * opposite directions.
 */
#include "platform/render/OrthoCamera.h"

#include <algorithm>

namespace dino {

void OrthoCamera::SetScreenSize(int width, int height) {
  // At least 1, since a zero size would empty the viewport.
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

Rect OrthoCamera::ViewportPixels() const {
  return {viewport.x * screenWidth_, viewport.y * screenHeight_, viewport.width * screenWidth_,
          viewport.height * screenHeight_};
}

float OrthoCamera::Aspect() const {
  if (aspectOverride > 0.f) return aspectOverride;
  Rect vp = ViewportPixels();
  return vp.height > 0.f ? vp.width / vp.height : 1.f;
}

float OrthoCamera::PixelsPerUnit() const {
  float size = std::max(orthographicSize, 1e-6f);
  return ViewportPixels().height / (2.f * size);
}

Rect OrthoCamera::VisibleWorldRect() const {
  float halfH = orthographicSize;
  // With size 5 in a 1280x720 viewport, halfW is 5 * 1.778 = 8.89, so 17.78 by 10 units are seen.
  float halfW = halfH * Aspect();
  return {position.x - halfW, position.y - halfH, 2.f * halfW, 2.f * halfH};
}

glm::vec2 OrthoCamera::WorldToScreen(glm::vec2 world) const {
  Rect vp = ViewportPixels();
  Rect seen = VisibleWorldRect();
  if (seen.width <= 0.f || seen.height <= 0.f) return {vp.x, vp.y};
  return {vp.x + (world.x - seen.x) / seen.width * vp.width,
          vp.y + (world.y - seen.y) / seen.height * vp.height};
}

glm::vec2 OrthoCamera::ScreenToWorld(glm::vec2 screen) const {
  Rect vp = ViewportPixels();
  Rect seen = VisibleWorldRect();
  if (vp.width <= 0.f || vp.height <= 0.f) return position;
  return {seen.x + (screen.x - vp.x) / vp.width * seen.width,
          seen.y + (screen.y - vp.y) / vp.height * seen.height};
}

}  // namespace dino
