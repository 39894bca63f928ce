/*
 * Starts, stops and counts tweens on an object. MoveTo, FadeTo and the other tween calls pass
 * their kind to Start, which parses the option table, stops rivals on the same channel, adds a
 * TweenRunner component and registers it with the world's tween system. No state is kept here: the
 * stop and count calls find the runners among the target's components.
 */
#include "platform/tween/Tween.h"

#include "platform/object/World.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenSystem.h"

namespace dino {

TweenRunner* Tween::Start(TweenKind kind, GameObject* target, const TweenArgs& args) {
  // An object already being destroyed is refused like a null one, before anything on it is
  // changed.
  if (!target || target->IsDestroying()) {
    Log::Warning(std::string("Tween ") + TweenKindName(kind) + ": no object to tween");
    return nullptr;
  }
  // Parsing comes before the stop loop, so a call with bad options leaves the tween already
  // running untouched.
  auto options = TweenOptions::Parse(kind, args, *target);
  if (!options) return nullptr;
  auto channel = TweenRunner::ChannelOf(kind);
  // Value and Other tweens may run side by side; on another channel the older runner is stopped.
  // This happens before the new runner is added, so the loop cannot meet it.
  if (channel != TweenRunner::Channel::Value && channel != TweenRunner::Channel::Other)
    for (TweenRunner* r : target->GetComponents<TweenRunner>())
      if (r->GetChannel() == channel) r->Stop();
  auto* runner = target->AddComponent<TweenRunner>();
  // Configured before it is registered, so the system receives a runner that already has its
  // options.
  runner->Configure(std::move(*options));
  InstallTweens(target->world()).Add(runner);
  return runner;
}

TweenRunner* Tween::MoveTo(GameObject* target, const TweenArgs& args) { return Start(TweenKind::MoveTo, target, args); }
TweenRunner* Tween::MoveTo(GameObject* target, const glm::vec3& position, float time) {
  return Start(TweenKind::MoveTo, target, Hash("position", position, "time", time));
}
TweenRunner* Tween::MoveBy(GameObject* target, const TweenArgs& args) { return Start(TweenKind::MoveBy, target, args); }
TweenRunner* Tween::ScaleTo(GameObject* target, const TweenArgs& args) {
  return Start(TweenKind::ScaleTo, target, args);
}
TweenRunner* Tween::ScaleTo(GameObject* target, const glm::vec3& scale, float time) {
  return Start(TweenKind::ScaleTo, target, Hash("scale", scale, "time", time));
}
TweenRunner* Tween::ScaleBy(GameObject* target, const TweenArgs& args) {
  return Start(TweenKind::ScaleBy, target, args);
}
TweenRunner* Tween::RotateTo(GameObject* target, const TweenArgs& args) {
  return Start(TweenKind::RotateTo, target, args);
}
TweenRunner* Tween::RotateBy(GameObject* target, const TweenArgs& args) {
  return Start(TweenKind::RotateBy, target, args);
}
TweenRunner* Tween::PunchPosition(GameObject* target, const TweenArgs& args) {
  return Start(TweenKind::PunchPosition, target, args);
}
TweenRunner* Tween::PunchScale(GameObject* target, const TweenArgs& args) {
  return Start(TweenKind::PunchScale, target, args);
}
TweenRunner* Tween::ShakePosition(GameObject* target, const TweenArgs& args) {
  return Start(TweenKind::ShakePosition, target, args);
}
TweenRunner* Tween::ValueTo(GameObject* target, const TweenArgs& args) {
  return Start(TweenKind::ValueTo, target, args);
}
TweenRunner* Tween::ColorTo(GameObject* target, const TweenArgs& args) {
  return Start(TweenKind::ColorTo, target, args);
}
TweenRunner* Tween::FadeTo(GameObject* target, const TweenArgs& args) { return Start(TweenKind::FadeTo, target, args); }

void Tween::StopTweens(GameObject* target) {
  // A null target is ignored without a warning, unlike in Start.
  if (!target) return;
  for (TweenRunner* r : target->GetComponents<TweenRunner>()) r->Stop();
}

void Tween::StopTweensInChildren(GameObject* target) {
  if (!target) return;
  for (TweenRunner* r : target->GetComponentsInChildren<TweenRunner>(true)) r->Stop();
}

void Tween::StopTweens(GameObject* target, std::string_view name) {
  if (!target) return;
  for (TweenRunner* r : target->GetComponents<TweenRunner>())
    if (r->Name() == name) r->Stop();
}

int Tween::CountTweens(GameObject* target) {
  if (!target) return 0;
  // A finished runner still attached to the object is not counted.
  int n = 0;
  for (TweenRunner* r : target->GetComponents<TweenRunner>())
    if (!r->IsFinished()) ++n;
  return n;
}

std::optional<std::vector<glm::vec3>> Tween::PathPoints(World& world, std::string_view name) {
  // The same lookup that option parsing uses for a "path" given by name.
  return TweenPath::Points(world, name);
}

}  // namespace dino
