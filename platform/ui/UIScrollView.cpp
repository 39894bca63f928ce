/*
 * Turns finger movement in pixels into movement of the content, and keeps the content against the
 * edges of the panel's clip. Drag converts pixels to world units and then to panel units,
 * MoveContent applies the part along the movement axis, and RestrictWithinBounds compares
 * ContentBounds with the clip and corrects through MoveContent again.
 */
#include "platform/ui/UIScrollView.h"

#include <algorithm>

#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace dino {

void UIScrollView::Describe(Fields<UIScrollView>& f) {
  f.Add("movement", &UIScrollView::movement)
      .Add("content", &UIScrollView::content)
      .Add("restrictWithinPanel", &UIScrollView::restrictWithinPanel);
}

void UIScrollView::Awake() {
  // A panel already on the object keeps its clipping setting; with None there is no view rectangle
  // and RestrictWithinBounds does nothing.
  if (!GetComponent<UIPanel>()) {
    UIPanel* panel = gameObject().AddComponent<UIPanel>();
    panel->clipping = UIClipping::Rect;
  }
}

GameObject* UIScrollView::Content() const {
  if (GameObject* c = content.Get()) return c;
  const Transform& t = transform();
  return t.childCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
}

UIPanel* UIScrollView::Panel() const { return GetComponent<UIPanel>(); }

// Prefers the camera of the UI root, then the last listed camera that sees this layer. Without a
// usable camera one pixel counts as one unit.
float UIScrollView::UnitsPerPixel() const {
  Camera* camera = nullptr;
  if (UIRoot* root = UIRoot::Of(gameObject())) camera = root->UICamera();
  if (!camera)
    if (auto* render = world().GetSystem<RenderSystem>()) {
      auto cameras = render->Cameras();
      for (auto it = cameras.rbegin(); it != cameras.rend() && !camera; ++it)
        if ((*it)->SeesLayer(gameObject().layer)) camera = *it;
    }
  if (!camera) return 1.f;
  float ppu = camera->Ortho().PixelsPerUnit();
  return ppu > 0.f ? 1.f / ppu : 1.f;
}

void UIScrollView::Press(bool pressed) {
  dragging_ = pressed;
  if (!pressed && restrictWithinPanel) RestrictWithinBounds();
}

void UIScrollView::Drag(glm::vec2 deltaPixels) {
  if (!enabled()) return;
  // Pixels to world units, then into the panel's local space (its scale included).
  glm::vec3 world = glm::vec3(deltaPixels * UnitsPerPixel(), 0.f);
  const Transform& t = transform();
  // The panel's own position maps to local zero, so the result is the pure movement. At 1.5 pixels
  // per unit, 30 pixels are 20 world units, or 10 local units in a panel scaled by 2.
  glm::vec3 local = t.InverseTransformPoint(t.position() + world);
  MoveContent({local.x, local.y});
  if (restrictWithinPanel) RestrictWithinBounds();
}

void UIScrollView::MoveContent(glm::vec2 localDelta) {
  GameObject* c = Content();
  if (!c) return;
  if (movement == UIScrollMovement::Horizontal)
    localDelta.y = 0.f;
  else
    localDelta.x = 0.f;
  if (localDelta == glm::vec2(0.f)) return;
  const Transform& t = transform();
  // Subtracting the transformed origin removes the panel's position and leaves the movement. It is
  // applied in world space, so the content need not be a direct child.
  glm::vec3 worldDelta = t.TransformPoint({localDelta.x, localDelta.y, 0.f}) - t.TransformPoint({0.f, 0.f, 0.f});
  c->transform().SetPosition(c->transform().position() + worldDelta);
}

std::optional<Rect> UIScrollView::ContentBounds() const {
  GameObject* c = Content();
  if (!c) return std::nullopt;
  std::optional<Rect> out;
  glm::vec2 lo{0.f}, hi{0.f};
  for (UIWidget* w : c->GetComponentsInChildren<UIWidget>()) {
    for (glm::vec2 corner : w->WorldCorners()) {
      glm::vec3 p = transform().InverseTransformPoint({corner.x, corner.y, 0.f});
      if (!out) {
        // The first corner seeds both limits; starting from zero would stretch the bounds to the
        // panel's origin.
        lo = hi = {p.x, p.y};
        out = Rect{};
      }
      lo = glm::min(lo, glm::vec2(p.x, p.y));
      hi = glm::max(hi, glm::vec2(p.x, p.y));
    }
  }
  if (out) out = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return out;
}

void UIScrollView::RestrictWithinBounds() {
  UIPanel* panel = Panel();
  std::optional<Rect> view = panel ? panel->LocalClip() : std::nullopt;
  std::optional<Rect> bounds = ContentBounds();
  if (!view || !bounds) return;
  glm::vec2 offset{0.f};
  if (movement == UIScrollMovement::Horizontal) {
    if (bounds->width <= view->width || bounds->x > view->x)
      offset.x = view->x - bounds->x;  // small content and gaps on the left keep to the left edge
    else if (bounds->XMax() < view->XMax())
      offset.x = view->XMax() - bounds->XMax();
  } else {
    // With a view from -100 to 100, content from -220 to 80 leaves a gap at the top and moves up
    // 20; content from -80 to 220 leaves one at the bottom and moves down 20.
    if (bounds->height <= view->height || bounds->YMax() < view->YMax())
      offset.y = view->YMax() - bounds->YMax();  // keep to the top edge
    else if (bounds->y > view->y)
      offset.y = view->y - bounds->y;
  }
  // Skips tiny corrections that come from rounding.
  if (std::abs(offset.x) > 1e-4f || std::abs(offset.y) > 1e-4f) MoveContent(offset);
}

}  // namespace dino
