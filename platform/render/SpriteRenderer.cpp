/*
 * Works out a sprite's world rectangle for visibility and submits the sprite with its placement
 * for drawing. Both read the transform's position, z rotation and lossy scale, and both do nothing
 * without a sprite that has a texture. Bounds keeps its last result, while Submit builds the
 * placement anew each call.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Transform.h"
#include "platform/render/Camera.h"

namespace dino {

namespace {

constexpr float kRadToDeg = 57.29577951f;

// The z rotation of a transform in degrees (the direction its x axis points in the plane).
float ZDegrees(const Transform& t) {
  glm::vec3 x = t.rotation() * glm::vec3(1, 0, 0);
  return std::atan2(x.y, x.x) * kRadToDeg;
}

}  // namespace

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
  f.Inherit<Renderer>()
      .Add("sprite", &SpriteRenderer::sprite)
      .Add("color", &SpriteRenderer::color)
      .Add("flipX", &SpriteRenderer::flipX)
      .Add("flipY", &SpriteRenderer::flipY);
}

std::optional<Rect> SpriteRenderer::Bounds() const {
  if (!sprite || !*sprite) return std::nullopt;
  const Transform& t = transform();
  const uint64_t worldVersion = t.worldVersion();
  const glm::vec2 pictureSize = sprite->WorldSize();
  // Size and pivot are compared as well as the pointer, so editing the same Sprite in place still
  // refreshes the rectangle. Flips need no check, since the result covers mirroring. An unfilled
  // kept_ holds a null sprite and cannot match here.
  if (kept_.worldVersion == worldVersion && kept_.sprite == sprite.get() && kept_.size == pictureSize &&
      kept_.pivot == sprite->pivot)
    return kept_.rect;
  glm::vec3 p = t.position();
  glm::vec3 s = t.lossyScale();
  glm::vec2 size = pictureSize * glm::vec2(std::abs(s.x), std::abs(s.y));
  // Worst case over rotation and mirroring: the pivot may sit anywhere in the picture.
  float angle = ZDegrees(t) / kRadToDeg;
  float c = std::abs(std::cos(angle)), sn = std::abs(std::sin(angle));
  // Size of the upright box around the rotated picture: 2 x 1 at 90 degrees gives 1 x 2.
  glm::vec2 extent{size.x * c + size.y * sn, size.x * sn + size.y * c};
  glm::vec2 centreOffset = (glm::vec2(0.5f) - sprite->pivot) * size;
  // Distance from pivot to picture centre, added on every side. A 2 x 1 picture with pivot (0, 0)
  // has a reach of about 1.12, so unrotated its bounds are about 4.24 x 3.24 around the position.
  float reach = std::sqrt(centreOffset.x * centreOffset.x + centreOffset.y * centreOffset.y);
  Rect bounds{p.x - extent.x * 0.5f - reach, p.y - extent.y * 0.5f - reach, extent.x + 2 * reach,
              extent.y + 2 * reach};
  kept_ = {worldVersion, sprite.get(), pictureSize, sprite->pivot, bounds};
  return bounds;
}

void SpriteRenderer::Submit(DrawList& list, const Camera&) {
  if (!sprite || !*sprite) return;
  const Transform& t = transform();
  glm::vec3 p = t.position();
  glm::vec3 s = t.lossyScale();
  Placement placement;
  placement.position = {p.x, p.y};
  placement.rotation = ZDegrees(t);
  placement.scale = {s.x, s.y};
  placement.flipX = flipX;
  placement.flipY = flipY;
  placement.color = color;
  list.AddSprite(Key(), *sprite, placement);
}

}  // namespace dino
