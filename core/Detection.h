#pragma once
// Layout fixes for screens wider than twice their height. Stateless: every call measures
// the main camera again.
#include <functional>

#include "platform/data/Enum.h"

namespace dino {

class GameObject;

// The buttons that move on a wide screen; each kind has its own local x.
DINO_ENUM(WideScreenKind, None, Home, Ad, AdClose, Rate)

class Detection {
 public:
  // Width over height of the main camera is above 2 (exactly 2 is not wide). No main
  // camera: not wide.
  static bool IsWideScreen();
  // Runs the action at once on a wide screen.
  static void IfWideScreen(const std::function<void()>& action);
  static void AdjustForWideScreen(GameObject* object, WideScreenKind kind);
  // Sets the object's local x for the kind, keeping y and z; None changes nothing.
  static void ApplyWideScreenKind(GameObject* object, WideScreenKind kind);
  // The local x of a kind on a wide screen (None has none: 0).
  static float LocalXOf(WideScreenKind kind);
};

}  // namespace dino
