/*
 * Turns an object, or a path to one, into a screen point and plays finger input there. CentreOf
 * picks a world point, CameraShowing picks the camera, and ScreenPointOf joins the two. The click,
 * press and drag helpers start from that point and return false before injecting anything when
 * there is none.
 */
#include "support/UiInjection.h"

#include <cstdio>

#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/UIWidgetCollider.h"
#include "support/InputInjection.h"
#include "support/TestWorld.h"

namespace dino::test {

namespace {

// The first match wins: the widget collider's box, then the widget's corners, then a physics
// collider's offset, and last the transform's own position. The collider comes before the drawn
// widget because its box may lie elsewhere.
glm::vec2 CentreOf(GameObject& object) {
  const Transform& t = object.transform();
  if (auto* c = object.GetComponent<UIWidgetCollider>()) {
    Rect box = c->LocalBox();
    glm::vec3 p = t.TransformPoint({box.Center().x, box.Center().y, 0.f});
    return {p.x, p.y};
  }
  if (auto* w = object.GetComponent<UIWidget>()) {
    auto corners = w->WorldCorners();
    // The midpoint of two opposite corners is the centre, even for a rotated widget.
    return (corners[0] + corners[2]) * 0.5f;
  }
  if (auto* c = object.GetComponent<Collider2D>()) {
    glm::vec3 p = t.TransformPoint({c->offset().x, c->offset().y, 0.f});
    return {p.x, p.y};
  }
  glm::vec3 p = t.position();
  return {p.x, p.y};
}

Camera* CameraShowing(World& world, GameObject& object) {
  if (UIRoot* root = UIRoot::Of(object)) return root->UICamera();
  auto* render = world.GetSystem<RenderSystem>();
  if (!render) return nullptr;
  auto cameras = render->Cameras();
  // Walks the list backwards, so the last camera that sees the layer wins. Cameras carrying a
  // UIRoot are passed over, since this object belongs to no UI root.
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
    if (!(*it)->GetComponent<UIRoot>() && (*it)->SeesLayer(object.layer)) return *it;
  return nullptr;
}

}  // namespace

std::optional<glm::vec2> ScreenPointOf(World& world, GameObject& object) {
  Camera* camera = CameraShowing(world, object);
  if (!camera) {
    std::fprintf(stderr, "UiInjection: no camera shows '%s'\n", object.name.c_str());
    return std::nullopt;
  }
  glm::vec2 c = CentreOf(object);
  glm::vec3 s = camera->WorldToScreenPoint({c.x, c.y, 0.f});
  return glm::vec2(s.x, s.y);
}

std::optional<glm::vec2> ScreenPointOf(World& world, const std::string& path) {
  GameObject* object = world.Find(path);
  if (!object) {
    std::fprintf(stderr, "UiInjection: no object '%s'\n", path.c_str());
    return std::nullopt;
  }
  return ScreenPointOf(world, *object);
}

bool ClickObject(World& world, const std::string& path, int finger) {
  auto p = ScreenPointOf(world, path);
  if (!p) return false;
  Tap(world, p->x, p->y, finger);
  return true;
}

bool ClickObject(World& world, GameObject* object, int finger) {
  // A null object gives false without a message on stderr.
  auto p = object ? ScreenPointOf(world, *object) : std::nullopt;
  if (!p) return false;
  Tap(world, p->x, p->y, finger);
  return true;
}

bool PressObject(World& world, const std::string& path, int finger) {
  auto p = ScreenPointOf(world, path);
  if (!p) return false;
  FingerDown(world, finger, p->x, p->y);
  world.Frame(TestWorld::kFrame);
  return true;
}

bool DragObject(World& world, const std::string& path, glm::vec2 delta, int steps, int finger) {
  auto p = ScreenPointOf(world, path);
  if (!p) return false;
  // Zero or negative steps become one, which also keeps the division below valid.
  steps = std::max(1, steps);
  FingerDown(world, finger, p->x, p->y);
  world.Frame(TestWorld::kFrame);
  for (int i = 1; i <= steps; ++i) {
    // Measured from the start point, so rounding does not add up. A delta of 80 over 4 steps gives
    // 20, 40, 60 and 80; without the cast the integer division would give 0 until the last step.
    glm::vec2 at = *p + delta * (static_cast<float>(i) / steps);
    FingerMove(world, finger, at.x, at.y);
    world.Frame(TestWorld::kFrame);
  }
  glm::vec2 end = *p + delta;
  FingerUp(world, finger, end.x, end.y);
  world.Frame(TestWorld::kFrame);
  return true;
}

}  // namespace dino::test
