/*
 * Wraps the gesture lookup and two tween calls in plain functions, so callers need neither
 * package's headers.
 */
#include "core/GestureSwitch.h"

#include "platform/input/TouchGesture.h"
#include "platform/object/World.h"
#include "platform/tween/Tween.h"

namespace dino {

void SetGesturesEnabled(World& world, bool enabled) {
  auto* gesture = world.FindObjectOfType<TouchGesture>(true);
  // SetEnabled is called only on a real change, so repeated requests do nothing.
  if (!gesture || gesture->enabled() == enabled) return;
  gesture->SetEnabled(enabled);
}

void MoveShakerBy(GameObject* object, float dy, float time, const char* easeType) {
  if (!object) return;
  Tween::MoveBy(object, Hash("y", dy, "time", time, "easeType", std::string(easeType)));
}

void MoveShakerTo(GameObject* object, const glm::vec3& localPosition, float time, const char* easeType) {
  if (!object) return;
  // The islocal entry makes the position count in the parent's space, matching localPosition.
  Tween::MoveTo(object, Hash("position", localPosition, "time", time, "easeType", std::string(easeType), "islocal", true));
}

}  // namespace dino
