/*
 * Tests the main camera's shape and moves certain buttons to fixed x positions when it is wide.
 */
#include "core/Detection.h"

#include "platform/object/World.h"
#include "platform/render/Camera.h"

namespace dino {

bool Detection::IsWideScreen() {
  World* world = World::Current();
  Camera* camera = world ? Camera::Main(*world) : nullptr;
  // 2400 by 1080 gives 2.22 and is wide; 2160 by 1080 gives exactly 2 and is not.
  return camera && camera->aspect() > 2.0f;
}

void Detection::IfWideScreen(const std::function<void()>& action) {
  if (action && IsWideScreen()) action();
}

void Detection::AdjustForWideScreen(GameObject* object, WideScreenKind kind) {
  if (IsWideScreen()) ApplyWideScreenKind(object, kind);
}

float Detection::LocalXOf(WideScreenKind kind) {
  switch (kind) {
    case WideScreenKind::Home: return 50.0f;
    case WideScreenKind::Ad: return -170.0f;
    case WideScreenKind::AdClose: return -432.3f;
    case WideScreenKind::Rate: return -3.5f;
    case WideScreenKind::None: break;
  }
  return 0.0f;
}

// Does not test the screen itself; AdjustForWideScreen does that first. None returns early,
// otherwise LocalXOf's 0 would move the object.
void Detection::ApplyWideScreenKind(GameObject* object, WideScreenKind kind) {
  if (!object || kind == WideScreenKind::None) return;
  Transform& t = object->transform();
  glm::vec3 p = t.localPosition();
  p.x = LocalXOf(kind);
  t.SetLocalPosition(p);
}

}  // namespace dino
