#pragma once
// Option-table tweens on objects:
//   Tween::MoveTo(obj, Hash("path", "myPath", "speed", 13, "easeType", "easeInQuad",
//                           "oncomplete", "OnMoveComplete"));
// Common options: "time" (s, default 1) or "speed" (units, or degrees, per second), "delay",
// "easeType" (default easeOutExpo), "looptype" (none, loop, pingPong), "islocal",
// "ignoretimescale", "name", and "onstart" / "onupdate" / "oncomplete" named operations sent
// to the tweened object, or to "<callback>target" with "<callback>params" as argument.
// A looping tween calls oncomplete at the end of every lap. A new tween of the position,
// scale, rotation or colour replaces one already driving the same property of the object.
// Each call returns the running tween, or nullptr (with a warning) when it cannot run.
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/tween/TweenArgs.h"
#include "platform/tween/TweenOptions.h"

namespace dino {

class GameObject;
class TweenRunner;
class World;

class Tween {
 public:
  // "position" (vector or object) and/or "x", "y", "z"; or "path" (a path name or a point
  // list) with "movetopath" (default true) and "orienttopath" (right axis along the way).
  static TweenRunner* MoveTo(GameObject* target, const TweenArgs& args);
  static TweenRunner* MoveTo(GameObject* target, const glm::vec3& position, float time);
  // "amount" (or "x", "y", "z") added to the position.
  static TweenRunner* MoveBy(GameObject* target, const TweenArgs& args);
  // "scale" (vector, number or object) and/or "x", "y", "z"; the local scale.
  static TweenRunner* ScaleTo(GameObject* target, const TweenArgs& args);
  static TweenRunner* ScaleTo(GameObject* target, const glm::vec3& scale, float time);
  // "amount" multiplies the local scale.
  static TweenRunner* ScaleBy(GameObject* target, const TweenArgs& args);
  // "rotation" in euler degrees (a number is z) or an object; turns the short way.
  static TweenRunner* RotateTo(GameObject* target, const TweenArgs& args);
  // "amount" in degrees (a number is z), added as given (720 is two turns).
  static TweenRunner* RotateBy(GameObject* target, const TweenArgs& args);
  // "amount": a springy knock away and back; the object ends where it started.
  static TweenRunner* PunchPosition(GameObject* target, const TweenArgs& args);
  static TweenRunner* PunchScale(GameObject* target, const TweenArgs& args);
  // "amount": random jitter within it, fading out over the time.
  static TweenRunner* ShakePosition(GameObject* target, const TweenArgs& args);
  // "from", "to" and "onupdate", which receives the current float every frame.
  static TweenRunner* ValueTo(GameObject* target, const TweenArgs& args);
  // "color" or single channels "r", "g", "b", "a"; "includechildren" (default true).
  static TweenRunner* ColorTo(GameObject* target, const TweenArgs& args);
  // "alpha" (or "amount"); "includechildren" (default true).
  static TweenRunner* FadeTo(GameObject* target, const TweenArgs& args);

  static TweenRunner* Start(TweenKind kind, GameObject* target, const TweenArgs& args);

  // Stops tweens where they stand (no completion calls).
  static void StopTweens(GameObject* target);
  static void StopTweens(GameObject* target, std::string_view name);
  static void StopTweensInChildren(GameObject* target);  // the object's and its descendants'
  static int CountTweens(GameObject* target);

  // The points of a path placed in the loaded scenes (a TweenPath), or nullopt with a warning.
  static std::optional<std::vector<glm::vec3>> PathPoints(World& world, std::string_view name);
};

}  // namespace dino
