#pragma once
// Plays a FrameAnimation on the SpriteRenderer of its object. Enabling it starts the entry
// state; Play restarts a state even when it is the current one. Normalised time counts
// cycles of the current state and is not capped (1.5: one and a half cycles). Frames that
// move the object (offset, angle) move it from where it rested when such a state began;
// entering a state that does not move, or disabling the animator, puts it back.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/render/FrameAnimation.h"
#include "platform/object/Behaviour.h"

namespace dino {

class SpriteRenderer;

DINO_ENUM(AnimatorUpdateMode, Normal, UnscaledTime)

class FrameAnimator : public Behaviour {
 public:
  std::shared_ptr<FrameAnimation> animation;
  float speed = 1.f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  static void Describe(Fields<FrameAnimator>& f);

  // Unknown states are logged and change nothing.
  void Play(const std::string& state);
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
  float NormalizedTime() const;
  // Index of the frame shown (-1 without a state).
  int CurrentFrame() const { return frame_; }

  void SetBool(const std::string& parameter, bool value);
  bool GetBool(const std::string& parameter) const;

  // Advances by dt seconds of animation time (speed applied here).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  const AnimationState* State() const;
  void Enter(int state);
  void ShowFrame(int frame, bool fireEvents);
  void CheckTransitions();
  void PlaceFrame(const AnimationFrame& frame);
  void BackToRest();

  int state_ = -1;
  int frame_ = -1;
  int64_t frameSerial_ = -1;  // frames begun in the state, counting every cycle
  uint64_t generation_ = 0;   // bumped on each state change (events may change state)
  float stateTime_ = 0.f;  // seconds in the state, not wrapped
  std::vector<std::pair<std::string, bool>> values_;
  std::shared_ptr<FrameAnimation> valuesFor_;  // the animation values_ were made from
  bool moved_ = false;  // the object is off its rest pose
  glm::vec3 restPosition_{0.f};
  glm::quat restRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace dino
