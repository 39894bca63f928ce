/*
 * Answers questions about what a camera shows by building an OrthoCamera from the component's
 * current fields, position and output size, and passing the maths on to it. Nothing is cached
 * here, so a moved camera or resized output counts from the next call.
 */
#include "platform/render/Camera.h"

#include "platform/object/World.h"
#include "platform/render/RenderSystem.h"

namespace dino {

void Camera::Describe(Fields<Camera>& f) {
  f.Add("orthographicSize", &Camera::orthographicSize)
      .Add("depth", &Camera::depth)
      .Add("cullingMask", &Camera::cullingMask)
      .Add("backgroundColor", &Camera::backgroundColor)
      .Add("clearFlags", &Camera::clearFlags)
      .Add("rect", &Camera::rect)
      .Add("orthographic", &Camera::orthographic);
}

// RenderSystem's answer is final when that system exists, even if it is null. Only a world without
// one is searched by tag.
Camera* Camera::Main(World& world) {
  if (auto* render = world.GetSystem<RenderSystem>()) return render->MainCamera();
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->enabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

OrthoCamera Camera::Ortho() const {
  OrthoCamera o;
  o.orthographicSize = orthographicSize;
  glm::vec3 p = transform().position();
  o.position = {p.x, p.y};
  o.depth = depth;
  o.cullingMask = cullingMask.bits;
  o.viewport = rect;
  auto* render = world().GetSystem<RenderSystem>();
  // Without a render system the default headless size stands in, so the conversions still work.
  glm::ivec2 size = render ? render->OutputSize() : RenderSystem::kDefaultHeadlessSize;
  o.SetScreenSize(size.x, size.y);
  return o;
}

int Camera::pixelWidth() const { return Ortho().ScreenWidth(); }
int Camera::pixelHeight() const { return Ortho().ScreenHeight(); }
float Camera::aspect() const { return Ortho().Aspect(); }
Rect Camera::VisibleWorldRect() const { return Ortho().VisibleWorldRect(); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec2 s = Ortho().WorldToScreen({world.x, world.y});
  return {s.x, s.y, world.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  glm::vec2 w = Ortho().ScreenToWorld({screen.x, screen.y});
  return {w.x, w.y, screen.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  Rect seen = VisibleWorldRect();
  // An empty view would mean dividing by zero, so x and y become 0.
  if (seen.width <= 0.f || seen.height <= 0.f) return {0.f, 0.f, world.z};
  // With a view from x = -8 and 16 wide, world x = 4 gives 12 / 16 = 0.75.
  return {(world.x - seen.x) / seen.width, (world.y - seen.y) / seen.height, world.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  Rect seen = VisibleWorldRect();
  return {seen.x + viewport.x * seen.width, seen.y + viewport.y * seen.height, viewport.z};
}

}  // namespace dino
