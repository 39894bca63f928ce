#include "core/GestureSwitch.h"

#include "platform/object/World.h"
#include "platform/ui/UITweener.h"

namespace dino {

// The gesture facility and the option-table tweens are joining the platform layer; until
// they do, gestures cannot be switched and the shaker moves with a plain position tween.
void SetGesturesEnabled(World&, bool) {}

void MoveShakerBy(GameObject* object, float dy, float time, const char*) {
  if (!object) return;
  glm::vec3 p = object->transform().localPosition();
  TweenPosition::Begin(object, time, p + glm::vec3(0, dy, 0));
}

}  // namespace dino
