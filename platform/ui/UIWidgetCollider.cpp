/*
 * Decides whether a world point falls on an object's touch box, by bringing the point into local
 * space and comparing it with LocalBox, edges included.
 */
#include "platform/ui/UIWidgetCollider.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIWidget.h"

namespace dino {

void UIWidgetCollider::Describe(Fields<UIWidgetCollider>& f) {
  f.Add("autoSize", &UIWidgetCollider::autoSize).Add("center", &UIWidgetCollider::center).Add("size", &UIWidgetCollider::size);
}

Rect UIWidgetCollider::LocalBox() const {
  // Without a widget autoSize falls through to the fixed box: center (10, 0) and size 100 x 100
  // start at (-40, -50).
  if (autoSize)
    if (auto* widget = GetComponent<UIWidget>()) return widget->LocalRect();
  return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

bool UIWidgetCollider::ContainsWorldPoint(glm::vec2 point) const {
  glm::vec3 local = transform().InverseTransformPoint({point.x, point.y, transform().position().z});
  Rect r = LocalBox();
  return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

}  // namespace dino
