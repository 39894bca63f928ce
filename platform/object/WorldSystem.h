#pragma once
// A facility that takes part in the frame (physics, rendering, input, audio, network).
// Systems are owned by the world and called in the order they were added.
namespace dino {

class Transform;
struct Scene;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void FrameStart() {}            // after the scene switch, before Start
  virtual void Input() {}                 // phase 3
  virtual void PhysicsStep(float dt) {}   // phase 4, after FixedUpdate, once per step
  virtual void Tweens() {}                // phase 6, before LateUpdate
  virtual void Render() {}                // phase 7, before OnGUI
  virtual void AfterGUI() {}              // phase 7, after OnGUI
  virtual void EndFrame() {}              // phase 9, after deferred destroys
  virtual void TransformChanged(Transform& transform, bool hierarchy) {}
  virtual void SceneUnloading(const Scene& scene) {}
  virtual void SceneLoaded(const Scene& scene) {}
};

}  // namespace dino
