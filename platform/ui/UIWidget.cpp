/*
 * Works out where a widget lies, in which order and colour it is drawn, and whether it is drawn at
 * all. LocalRect is the base of the geometry: the corners, the hit test and the bounds derive from
 * it. Order, alpha and clip combine the widget's own values with those of its nearest panel,
 * looked up anew on each call.
 */
#include "platform/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIPanel.h"

namespace dino {

// Turns the x axis by the rotation and measures its angle in the xy plane, from -180 to 180; an
// axis that ends up pointing along +y gives 90.
float ZDegreesOf(const Transform& t) {
  glm::vec3 x = t.rotation() * glm::vec3(1, 0, 0);
  return std::atan2(x.y, x.x) * 57.29577951f;
}

void UIWidget::Describe(Fields<UIWidget>& f) {
  f.Inherit<Renderer>()
      .Add("color", &UIWidget::color)
      .Add("width", &UIWidget::width)
      .Add("height", &UIWidget::height)
      .Add("pivot", &UIWidget::pivot)
      .Add("depth", &UIWidget::depth);
}

glm::vec2 UIWidget::PivotOffsetOf(UIPivot p) {
  switch (p) {
    case UIPivot::TopLeft: return {0.f, 1.f};
    case UIPivot::Top: return {0.5f, 1.f};
    case UIPivot::TopRight: return {1.f, 1.f};
    case UIPivot::Left: return {0.f, 0.5f};
    case UIPivot::Center: return {0.5f, 0.5f};
    case UIPivot::Right: return {1.f, 0.5f};
    case UIPivot::BottomLeft: return {0.f, 0.f};
    case UIPivot::Bottom: return {0.5f, 0.f};
    case UIPivot::BottomRight: return {1.f, 0.f};
  }
  return {0.5f, 0.5f};
}

Rect UIWidget::LocalRect() const {
  glm::vec2 p = PivotOffset();
  // The pivot lies at the local origin: 200 x 50 with a TopLeft pivot starts at (0, -50) and
  // reaches (200, 0).
  return {-p.x * width, -p.y * height, width, height};
}

std::array<glm::vec2, 4> UIWidget::WorldCorners() const {
  Rect r = LocalRect();
  const Transform& t = transform();
  auto at = [&](float x, float y) {
    glm::vec3 w = t.TransformPoint({x, y, 0.f});
    return glm::vec2(w.x, w.y);
  };
  return {at(r.x, r.y), at(r.XMax(), r.y), at(r.XMax(), r.YMax()), at(r.x, r.YMax())};
}

bool UIWidget::ContainsWorldPoint(glm::vec2 point) const {
  // Takes the object's own z, so the point lies in the object's plane before it goes to local
  // space. Points on the edge count as inside.
  glm::vec3 local = transform().InverseTransformPoint({point.x, point.y, transform().position().z});
  Rect r = LocalRect();
  return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

UIPanel* UIWidget::Panel() const { return gameObject().GetComponentInParent<UIPanel>(); }

int UIWidget::DrawOrder() const {
  UIPanel* panel = Panel();
  // Panel depth 2 and widget depth 5 give 2005. Panels stay apart only while the depths of their
  // widgets differ by less than the stride.
  return (panel ? panel->depth * kPanelDepthStride : 0) + depth;
}

Color UIWidget::FinalColor() const {
  Color c = color;
  if (UIPanel* panel = Panel()) c.a *= panel->FinalAlpha();
  return c;
}

std::optional<Rect> UIWidget::ClipRect() const {
  UIPanel* panel = Panel();
  return panel ? panel->WorldClip() : std::nullopt;
}

// The upright box around the four corners, so a rotated widget gets a larger box than its own
// rectangle.
std::optional<Rect> UIWidget::Bounds() const {
  if (width <= 0.f || height <= 0.f || !HasContent()) return std::nullopt;
  auto corners = WorldCorners();
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const glm::vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

SortKey UIWidget::WidgetKey() const {
  SortKey key = Key();
  key.orderInLayer = DrawOrder();
  return key;
}

Placement UIWidget::WidgetPlacement() const {
  const Transform& t = transform();
  glm::vec3 p = t.position();
  glm::vec3 s = t.lossyScale();
  Placement placement;
  placement.position = {p.x, p.y};
  placement.rotation = ZDegreesOf(t);
  placement.scale = {s.x, s.y};
  placement.color = FinalColor();
  return placement;
}

void UIWidget::Submit(DrawList& list, const Camera& camera) {
  if (width <= 0.f || height <= 0.f || !HasContent()) return;
  Color c = FinalColor();
  // A fully transparent widget, or one under a fully transparent panel, adds nothing to the list.
  if (c.a <= 0.f) return;
  std::optional<Rect> clip = ClipRect();
  list.SetClip(clip);
  Draw(list, WidgetKey(), camera);
  // Clears the clip again, or it would still hold for whatever is added to the list next.
  list.SetClip(std::nullopt);
}

}  // namespace dino
