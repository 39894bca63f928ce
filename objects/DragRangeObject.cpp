/*
 * Keeps DragObject's movement inside a range worked out from the main camera's view. Each enabling
 * runs Init, which sets the limits and stores the position ResetPosition returns to; OnDrag then
 * takes the base class's offset and clamps the resulting position to those limits.
 */
#include "objects/DragRangeObject.h"

#include <algorithm>

namespace dino {

void DragRangeObject::Describe(Fields<DragRangeObject>& f) {
  f.Inherit<DragObject>()
      .Add("_Side", &DragRangeObject::side)
      .Add("_MoveRange", &DragRangeObject::moveRange)
      .Add("_FixCenter", &DragRangeObject::fixCenter)
      .Add("_CenterPos", &DragRangeObject::centerPos)
      .Method("ResetPosition", &DragRangeObject::ResetPosition);
}

// Replaces the base version without calling it, so target must be set here too; NextOffset returns
// nothing without one.
void DragRangeObject::OnEnable() {
  target = &transform();
  Init();
}

void DragRangeObject::Init() {
  Camera* camera = Camera::Main(world());
  Transform& t = transform();
  if (!camera) {
    Log::Warning("DragRangeObject on '" + gameObject().name + "': no main camera; it stays where it is");
    // Equal limits make the clamp in OnDrag pin that axis.
    xLimits = {t.position().x, t.position().x};
    yLimits = {t.position().y, t.position().y};
  } else {
    if (!camera->orthographic) Log::Warning("Main camera is not orthographic camera!");
    const float h = camera->orthographicSize, a = camera->aspect();
    // With an orthographic size of 5 and an aspect of 1.5 the view is 15 by 10. A picture 21 wide
    // then has a spare of 3, so x runs from centerPos.x - 3 to centerPos.x + 3.
    const float viewWidth = a * h * 2, viewHeight = 2 * h;
    if (moveRange.x < viewWidth) {
      xLimits = {centerPos.x, centerPos.x};
    } else {
      const float spare = (moveRange.x - viewWidth) * 0.5f;
      // Only once: every enabling would otherwise push the picture a further spare width.
      if (!shifted_) {
        const glm::vec3 p = t.position();
        if (side == DragSide::Right) t.SetPosition({p.x - spare, p.y, 0});
        if (side == DragSide::Left) t.SetPosition({p.x + spare, p.y, 0});
      }
      xLimits = {centerPos.x - spare, centerPos.x + spare};
    }
    if (viewHeight > moveRange.y) {
      yLimits = {centerPos.y, centerPos.y};
    } else {
      const float d = (moveRange.y - viewHeight) * 0.5f;
      yLimits = {centerPos.y - d, centerPos.y + d};
    }
    // Stays false while there is no camera, so the first enabling that finds one still applies the
    // side shift.
    shifted_ = true;
  }
  dragPosition = t.position();
  // Taken after the shift, so a reset returns to the shifted place.
  startLocalPosition = t.localPosition();
}

void DragRangeObject::OnDrag(glm::vec2) {
  std::optional<glm::vec3> offset = NextOffset();
  Transform* moved = target.Get();
  if (!offset || !moved) return;
  dragPosition = moved->position() + *offset;
  dragPosition.x = std::clamp(dragPosition.x, xLimits.x, xLimits.y);
  dragPosition.y = std::clamp(dragPosition.y, yLimits.x, yLimits.y);
  dragPosition.z = moved->position().z;
  moved->SetPosition(dragPosition);
}

void DragRangeObject::ResetPosition() { transform().SetLocalPosition(startLocalPosition); }

}  // namespace dino
