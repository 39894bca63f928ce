/*
 * Forwards enable changes and routine calls to the world, naming this behaviour as the owner so
 * that stops and lookups by name stay within its own routines.
 */
#include "platform/object/Behaviour.h"

#include "platform/object/World.h"

namespace dino {

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  // Stored before the world is told, so code it runs reads the new state.
  enabled_ = on;
  world().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name, RoutineStart mode) {
  // enabled_ is not consulted: a disabled behaviour on an active object can still start routines.
  if (IsDestroying() || !gameObject().activeInHierarchy()) {
    Log::Warning("sequence '" + name + "' not started: '" + gameObject().name + "' is inactive or being destroyed");
    return {};
  }
  auto& scheduler = world().Routines();
  if (mode == RoutineStart::ReplaceByName && !name.empty()) scheduler.Stop(this, name);
  return scheduler.Start(this, std::move(routine), std::move(name));
}

void Behaviour::StopRoutine(RoutineHandle handle) { world().Routines().Stop(handle); }
void Behaviour::StopRoutine(const std::string& name) { world().Routines().Stop(this, name); }
void Behaviour::StopAllRoutines() { world().Routines().StopAll(this); }
bool Behaviour::IsRoutineRunning(const std::string& name) const { return world().Routines().IsRunning(this, name); }

}  // namespace dino
