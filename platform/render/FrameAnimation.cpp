/*
 * Builds a frame animation from JSON and checks it fully before anyone can use it. States come
 * first, because the entry, the follow-up states and the transitions refer to them by name;
 * parameters come before the transitions that test them. The reading helpers report a problem by
 * throwing a local Failure, which Parse turns into one log line and a null result, so no partly
 * read animation gets out.
 */
#include "platform/render/FrameAnimation.h"

#include <fmt/format.h>

#include "platform/assets/AssetCache.h"
#include "platform/data/Json.h"
#include "platform/object/Log.h"

namespace dino {

// Frames may differ in duration, so this adds them up on each call; a state without frames has
// length 0.
float AnimationState::Length() const {
  float total = 0.f;
  for (const auto& f : frames) total += f.duration;
  return total;
}

// The result points into states, so use it only while that list stays unchanged.
const AnimationState* FrameAnimation::Find(std::string_view state) const {
  int i = IndexOf(state);
  return i < 0 ? nullptr : &states[i];
}

// Returns the first match, or -1. Parse refuses duplicate names, so in a parsed animation it is
// the only match.
int FrameAnimation::IndexOf(std::string_view state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

namespace {

// Thrown by Fail and caught in Parse; it must not escape from this file's functions by another
// route.
struct Failure {
  std::string what;
};

[[noreturn]] void Fail(std::string what) { throw Failure{std::move(what)}; }

// A JSON null gives a default-constructed argument. The number's spelling picks its type: 1
// becomes an int, 1.0 a float.
MessageArg ReadArg(const Json& j) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer() || j.is_number_unsigned()) return static_cast<int>(j.get<int64_t>());
  if (j.is_number_float()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  Fail("an event argument is a number, bool or string");
}

// A missing key gives the fallback, but a value of the wrong type fails rather than being
// replaced. An empty string that is present is returned as it is.
std::string ReadString(const Json& object, const char* key, const std::string& otherwise = {}) {
  if (!object.contains(key)) return otherwise;
  if (!object[key].is_string()) Fail(fmt::format("'{}' must be a string", key));
  return object[key].get<std::string>();
}

// Zero and negative values fail; the fallback itself is not checked.
float ReadPositive(const Json& object, const char* key, float otherwise) {
  if (!object.contains(key)) return otherwise;
  if (!object[key].is_number() || object[key].get<float>() <= 0.f) Fail(fmt::format("'{}' must be above 0", key));
  return object[key].get<float>();
}

// Reads one state by itself. Names of other states are only stored here, as those states may not
// have been read yet.
AnimationState ReadState(const Json& j, AssetCache& assets) {
  if (!j.is_object()) Fail("a state is an object");
  AnimationState state;
  state.name = ReadString(j, "name");
  if (state.name.empty()) Fail("a state needs a name");
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) Fail("state '" + state.name + "': 'loop' must be true or false");
    state.loop = j["loop"].get<bool>();
  }
  state.next = ReadString(j, "next");
  // The default for this state's frames, which a frame object can override: with 0.2 here, a plain
  // path lasts 0.2 and a frame with "duration": 0.5 lasts 0.5, so the two take 0.7 together.
  float frameDuration = ReadPositive(j, "frameDuration", 0.1f);
  // The list may be empty; such a state cannot have events, because no frame number would be in
  // range.
  if (!j.contains("frames") || !j["frames"].is_array()) Fail("state '" + state.name + "' needs a list of frames");
  for (const auto& f : j["frames"]) {
    AnimationFrame frame;
    frame.duration = frameDuration;
    std::string path;
    if (f.is_string()) {
      path = f.get<std::string>();
    } else if (f.is_object()) {
      path = ReadString(f, "sprite");
      frame.duration = ReadPositive(f, "duration", frameDuration);
      if (f.contains("offset")) {
        const Json& o = f["offset"];
        if (!o.is_array() || o.size() != 2 || !o[0].is_number() || !o[1].is_number())
          Fail("state '" + state.name + "': a frame's 'offset' is [x, y]");
        frame.offset = {o[0].get<float>(), o[1].get<float>()};
        // Set as soon as one frame names an offset or an angle, even a zero one.
        state.moves = true;
      }
      if (f.contains("angle")) {
        if (!f["angle"].is_number()) Fail("state '" + state.name + "': a frame's 'angle' is a number of degrees");
        frame.angle = f["angle"].get<float>();
        state.moves = true;
      }
    } else {
      Fail("state '" + state.name + "': a frame is a sprite path or {\"sprite\", \"duration\", \"offset\", \"angle\"}");
    }
    // A frame object may leave out its sprite, for example to give only an offset, and then
    // nothing is loaded. A path that is given must load.
    if (!path.empty()) {
      frame.sprite = assets.Load<Sprite>(path);
      if (!frame.sprite) Fail("state '" + state.name + "': missing sprite '" + path + "'");
    }
    state.frames.push_back(std::move(frame));
  }
  // Must follow the frames, whose count bounds the event numbers.
  if (j.contains("events")) {
    if (!j["events"].is_array()) Fail("state '" + state.name + "': 'events' must be a list");
    for (const auto& e : j["events"]) {
      if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer())
        Fail("state '" + state.name + "': an event needs a whole frame number");
      AnimationEvent event;
      event.frame = e["frame"].get<int>();
      // Frame numbers count from 0: a state with 3 frames accepts 0 to 2.
      if (event.frame < 0 || event.frame >= static_cast<int>(state.frames.size()))
        Fail(fmt::format("state '{}': event frame {} is not a frame of the state", state.name, event.frame));
      event.method = ReadString(e, "call");
      if (event.method.empty()) Fail("state '" + state.name + "': an event needs 'call'");
      if (e.contains("arg")) event.arg = ReadArg(e["arg"]);
      state.events.push_back(std::move(event));
    }
  }
  return state;
}

}  // namespace

std::shared_ptr<FrameAnimation> FrameAnimation::Parse(std::string_view text, const std::string& name,
                                                       AssetCache& assets) {
  std::string error;
  auto json = ParseJson(text, &error);
  if (!json || !json->is_object()) {
    Log::Error(fmt::format("FrameAnimation '{}': not a JSON object {}", name, error));
    return nullptr;
  }
  auto animation = std::make_shared<FrameAnimation>();
  animation->name = name;
  try {
    const Json& j = *json;
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) Fail("needs a list of states");
    for (const auto& s : j["states"]) {
      AnimationState state = ReadState(s, assets);
      // Checked before the state is added, or it would find itself.
      if (animation->Find(state.name)) Fail("state '" + state.name + "' twice");
      animation->states.push_back(std::move(state));
    }
    // The list is known not to be empty, so front() is valid. An explicit empty "entry" fails the
    // check below, since no state has an empty name.
    animation->entry = ReadString(j, "entry", animation->states.front().name);
    if (!animation->Find(animation->entry)) Fail("entry state '" + animation->entry + "' does not exist");
    // Waits until every state is read, so a state can name one that comes later in the list. An
    // empty next is allowed.
    for (const auto& s : animation->states)
      if (!s.next.empty() && !animation->Find(s.next))
        Fail("state '" + s.name + "': next state '" + s.next + "' does not exist");
    if (j.contains("parameters")) {
      if (!j["parameters"].is_object()) Fail("'parameters' maps names to true or false");
      for (auto& [key, value] : j["parameters"].items()) {
        if (!value.is_boolean()) Fail("parameter '" + key + "' must be true or false");
        animation->parameters.emplace_back(key, value.get<bool>());
      }
    }
    if (j.contains("transitions")) {
      if (!j["transitions"].is_array()) Fail("'transitions' must be a list");
      // Transitions keep their order in the file.
      for (const auto& t : j["transitions"]) {
        if (!t.is_object()) Fail("a transition is an object");
        AnimationTransition tr;
        tr.from = ReadString(t, "from", "*");
        tr.to = ReadString(t, "to");
        tr.parameter = ReadString(t, "when");
        if (t.contains("is")) {
          if (!t["is"].is_boolean()) Fail("a transition's 'is' must be true or false");
          // Without "is" the transition keeps its default value.
          tr.value = t["is"].get<bool>();
        }
        // "*", also used when "from" is missing, is accepted without looking up a state.
        if (tr.from != "*" && !animation->Find(tr.from)) Fail("transition from unknown state '" + tr.from + "'");
        // A missing "to" reads as an empty name, which matches no state, so it fails here too.
        if (!animation->Find(tr.to)) Fail("transition to unknown state '" + tr.to + "'");
        bool known = false;
        for (auto& p : animation->parameters) known = known || p.first == tr.parameter;
        if (!known) Fail("transition on unknown parameter '" + tr.parameter + "'");
        animation->transitions.push_back(std::move(tr));
      }
    }
  } catch (const Failure& f) {
    Log::Error(fmt::format("FrameAnimation '{}': {}", name, f.what));
    return nullptr;
  }
  return animation;
}

}  // namespace dino
