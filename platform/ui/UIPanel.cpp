/*
 * Works out a panel's effective alpha and clip by walking up the panels above it through
 * ParentPanel. Nothing is cached, so a change to any panel in the chain shows at the next call.
 */
#include "platform/ui/UIPanel.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace dino {

void UIPanel::Describe(Fields<UIPanel>& f) {
  f.Add("alpha", &UIPanel::alpha)
      .Add("depth", &UIPanel::depth)
      .Add("clipping", &UIPanel::clipping)
      .Add("clipRange", &UIPanel::clipRange);
}

UIPanel* UIPanel::ParentPanel() const {
  // Starts at the parent so that a panel does not find itself, which would make the walks upwards
  // endless.
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponentInParent<UIPanel>() : nullptr;
}

float UIPanel::FinalAlpha() const {
  float a = alpha;
  // Multiplies each panel's own alpha, not its FinalAlpha, which would count the upper panels
  // repeatedly.
  for (UIPanel* p = ParentPanel(); p; p = p->ParentPanel()) a *= p->alpha;
  return a;
}

std::optional<Rect> UIPanel::LocalClip() const {
  if (clipping == UIClipping::None) return std::nullopt;
  // Centre to corner: the default range gives x -150, y -100, width 300, height 200.
  return Rect{clipRange.x - clipRange.z * 0.5f, clipRange.y - clipRange.w * 0.5f, clipRange.z, clipRange.w};
}

std::optional<Rect> UIPanel::WorldClip() const {
  std::optional<Rect> out;
  if (auto local = LocalClip()) {
    // Panels are not rotated; the rectangle's corners give the world rectangle.
    glm::vec3 a = transform().TransformPoint({local->x, local->y, 0.f});
    glm::vec3 b = transform().TransformPoint({local->XMax(), local->YMax(), 0.f});
    out = Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  // A panel without clipping still passes on the clip from above.
  if (UIPanel* parent = ParentPanel()) {
    std::optional<Rect> above = parent->WorldClip();
    if (above) out = out ? out->Intersect(*above) : above;
  }
  return out;
}

void UIPanel::SetClipRect(glm::vec2 centre, glm::vec2 size) {
  clipRange = {centre.x, centre.y, size.x, size.y};
  clipping = UIClipping::Rect;
}

}  // namespace dino
