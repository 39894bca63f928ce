/*
 * Turns a finger's movement into world offsets for the target. A press stores the finger, the
 * camera and a plane through the hit point; each drag report then goes through NextOffset, which
 * casts the finger's position onto that plane and returns the scaled difference from the last
 * point, and OnDrag adds it to the target's position. Without an accepted press, drag reports do
 * nothing.
 */
#include "objects/DragObject.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/ui/UIEventSystem.h"

namespace dino {

// Solves for the distance t along the ray. For a plane at z = 5 with normal (0, 0, -1) and a ray
// from z = 0 along +z, facing is -1 and t = -5 / -1 = 5. A ray parallel to the plane, or one that
// meets it behind its origin, gives nullopt.
std::optional<glm::vec3> DragPlane::Raycast(const glm::vec3& origin, const glm::vec3& direction) const {
  const float facing = glm::dot(direction, normal);
  if (std::fabs(facing) < 1e-6f) return std::nullopt;
  const float t = glm::dot(point - origin, normal) / facing;
  if (t < 0) return std::nullopt;
  return origin + direction * t;
}

void DragObject::Describe(Fields<DragObject>& f) {
  f.Add("_DragScale", &DragObject::dragScale).Add("_CurrentPos", &DragObject::currentPos);
}

void DragObject::OnEnable() { target = &transform(); }

// The press itself is kept. If the finger still holds on when the object is enabled again, its
// next report only sets a new starting point, so the object does not jump by what the finger
// travelled meanwhile.
void DragObject::OnDisable() { dragStarted = false; }

void DragObject::OnPress(bool down) {
  UIEventSystem* ui = UIEventSystem::Of(world());
  const UIPointer* pointer = ui ? ui->CurrentPointer() : nullptr;
  if (!pointer) return;
  if (down) {
    if (pressed) return;
    Camera* camera = pointer->hit.camera.Get();
    if (!camera) return;
    touchId = pointer->finger;
    dragStarted = false;
    pressed = true;
    dragCamera_ = camera;
    const glm::vec3 forward = camera->transform().rotation() * glm::vec3(0, 0, 1);
    dragPlane = {pointer->hit.worldPoint, -forward};
  } else if (pressed && pointer->finger == touchId) {
    pressed = false;
  }
}

std::optional<glm::vec3> DragObject::NextOffset() {
  UIEventSystem* ui = UIEventSystem::Of(world());
  const UIPointer* pointer = ui ? ui->CurrentPointer() : nullptr;
  if (!pointer || !pressed || pointer->finger != touchId || !enabled()) return std::nullopt;
  // The toolkit reports a click only for a finger that travelled little, so a drag never
  // also counts as a tap.
  Camera* camera = dragCamera_.Get();
  Transform* moved = target.Get();
  if (!camera || !moved) return std::nullopt;
  const glm::vec3 forward = camera->transform().rotation() * glm::vec3(0, 0, 1);
  const glm::vec3 origin = camera->ScreenToWorldPoint({pointer->position.x, pointer->position.y, 0}) +
                           glm::vec3(0, 0, camera->transform().position().z);
  std::optional<glm::vec3> hit = dragPlane.Raycast(origin, forward);
  if (!hit) hit = dragPlane.Raycast(origin, -forward);  // the plane behind the camera's z
  if (!hit) return std::nullopt;
  currentPos = *hit;
  glm::vec3 offset = currentPos - lastPos;
  // Stored before the first-report check, so that report leaves a starting point for the second to
  // measure from.
  lastPos = currentPos;
  if (!dragStarted) {
    dragStarted = true;
    offset = glm::vec3(0);
  }
  if (offset.x == 0 && offset.y == 0) return std::nullopt;
  // Scaled along the target's own axes: for a target turned 90 degrees anticlockwise with a scale
  // of (1, 0), a world offset of (0, 2) is (2, 0) locally and is kept whole, while (2, 0) becomes
  // (0, -2) and is dropped.
  glm::vec3 local = moved->InverseTransformDirection(offset);
  local.x *= dragScale.x;
  local.y *= dragScale.y;
  local.z = 0;
  return moved->TransformDirection(local);
}

void DragObject::OnDrag(glm::vec2) {
  std::optional<glm::vec3> offset = NextOffset();
  if (!offset) return;
  if (Transform* moved = target.Get()) moved->SetPosition(moved->position() + *offset);
}

}  // namespace dino
