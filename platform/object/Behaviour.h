#pragma once
// Base of every game component. Override the hooks you need; overrides must be public
// (the world detects them at registration and calls only those).
#include <string>

#include "platform/object/Component.h"
#include "platform/routine/Routine.h"

namespace dino {

class Collision2D;
class Collider2D;

enum class RoutineStart { Keep, ReplaceByName };

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  virtual void OnCollisionStay2D(const Collision2D& collision) {}
  virtual void OnCollisionExit2D(const Collision2D& collision) {}
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerStay2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationQuit() {}

  // Timed sequences owned by this behaviour. The body runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine, std::string name = {}, RoutineStart mode = RoutineStart::Keep);
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(const std::string& name);
  void StopAllRoutines();
  bool IsRoutineRunning(const std::string& name) const;

 private:
  bool enabled_ = true;
  bool enabledInWorld_ = false;  // OnEnable delivered and not yet undone
  bool started_ = false;
  bool startQueued_ = false;
  int32_t slots_[4] = {-1, -1, -1, -1};  // positions in the world's per-hook lists
  friend class World;
};

}  // namespace dino
