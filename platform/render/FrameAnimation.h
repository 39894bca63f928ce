#pragma once
// A frame animation asset ("Animations/<name>.anim.json"): states made of sprite frames,
// bool parameters, transitions on them, and events that call a named operation on the
// object when a frame begins.
//
//   {"entry": "Idle",
//    "parameters": {"isGet": false},
//    "states": [
//      {"name": "Idle", "loop": true, "frameDuration": 0.1,
//       "frames": ["Textures/coin_0", {"sprite": "Textures/coin_1", "duration": 0.2}]},
//      {"name": "Get", "loop": false, "next": "Gone", "frames": [...],
//       "events": [{"frame": 2, "call": "Hide", "arg": 1}]}],
//    "transitions": [{"from": "Idle", "to": "Get", "when": "isGet", "is": true}]}
//
// "from" may be "*" (any state). "next" follows a state that does not loop once it ends.
// A frame may also move its object: {"offset": [x, y], "angle": degrees} from where the object
// rested when the state began (a shake, a wobble). Leaving for a state without such frames
// puts the object back.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/GameObject.h"
#include "platform/render/Sprite.h"

namespace dino {

class AssetCache;

struct AnimationFrame {
  std::shared_ptr<Sprite> sprite;  // may be empty: the frame shows nothing
  float duration = 0.1f;
  glm::vec2 offset{0.f, 0.f};  // local position from the rest position
  float angle = 0.f;           // z degrees from the rest rotation
};

struct AnimationEvent {
  int frame = 0;
  std::string method;
  MessageArg arg;
};

struct AnimationState {
  std::string name;
  std::vector<AnimationFrame> frames;
  std::vector<AnimationEvent> events;
  bool loop = true;
  std::string next;
  bool moves = false;  // some frame carries an offset or an angle
  float Length() const;
};

struct AnimationTransition {
  std::string from;  // "*" for any
  std::string to;
  std::string parameter;
  bool value = true;
};

class FrameAnimation {
 public:
  std::string name;
  std::string entry;
  std::vector<AnimationState> states;
  std::vector<std::pair<std::string, bool>> parameters;
  std::vector<AnimationTransition> transitions;

  const AnimationState* Find(std::string_view state) const;
  int IndexOf(std::string_view state) const;

  // nullopt (logged, naming the file) when the text is not a valid animation. Sprites are
  // loaded through the cache; a missing one is an error.
  static std::shared_ptr<FrameAnimation> Parse(std::string_view json, const std::string& name, AssetCache& assets);
};

}  // namespace dino
