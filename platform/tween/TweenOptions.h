#pragma once
// A tween's option table, read and checked once when the tween is started.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/data/Enum.h"
#include "platform/object/Color.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenArgs.h"

namespace dino {

DINO_ENUM(LoopType, none, loop, pingPong)

enum class TweenKind {
  MoveTo,
  MoveBy,
  ScaleTo,
  ScaleBy,
  RotateTo,
  RotateBy,
  PunchPosition,
  PunchScale,
  ShakePosition,
  ValueTo,
  ColorTo,
  FadeTo
};

const char* TweenKindName(TweenKind kind);

// A named operation to call at a point of the tween, on a target object or on the tweened one.
struct TweenCallback {
  std::string method;
  Ref<GameObject> target;
  bool hasTarget = false;
  MessageArg params;
};

struct TweenOptions {
  TweenKind kind = TweenKind::MoveTo;
  std::string name;
  float time = 1;
  std::optional<float> speed;  // units (degrees for rotations) per second; wins over time
  float delay = 0;
  EaseType ease = EaseType::easeOutExpo;
  LoopType loop = LoopType::none;
  bool isLocal = false;
  bool ignoreTimeScale = false;

  // The goal: a vector ("position", "scale", "rotation", "amount"), an object whose
  // position, scale or rotation is the goal, and single axes ("x", "y", "z") that override it.
  std::optional<glm::vec3> vector;
  Ref<GameObject> goalObject;
  std::optional<float> axis[3];

  std::vector<glm::vec3> path;  // MoveTo along these points when not empty
  bool moveToPath = true;       // start with a leg from where the object stands to the first point
  bool orientToPath = false;    // turn the object's right axis along the direction of travel

  float from = 0, to = 0;  // ValueTo
  std::optional<Color> color;
  std::optional<float> alpha;
  bool includeChildren = true;

  TweenCallback onStart, onUpdate, onComplete;

  // Reads the table for a tween of this kind on `self`. Warns and returns nullopt when it
  // cannot run (no goal, unknown path); warns and ignores bad single options.
  static std::optional<TweenOptions> Parse(TweenKind kind, const TweenArgs& args, GameObject& self);
};

}  // namespace dino
