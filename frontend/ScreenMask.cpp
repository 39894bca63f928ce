/*
 * Copies the UI root's active size and centre to the widget on each call, doing nothing while
 * either is missing.
 */
#include "frontend/ScreenMask.h"

#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace dino {

void ScreenMask::Fit() {
  UIRoot* root = UIRoot::Of(gameObject());
  UIWidget* widget = GetComponent<UIWidget>();
  if (!root || !widget) return;
  const glm::vec2 size = root->ActiveSize();
  widget->width = size.x;
  widget->height = size.y;
  widget->pivot = UIPivot::Center;
  // The root's centre, wherever the mask hangs below it.
  const glm::vec3 centre = root->transform().position();
  // Only x and y follow the root; z stays the mask's own.
  glm::vec3 p = transform().position();
  transform().SetPosition({centre.x, centre.y, p.z});
}

}  // namespace dino
