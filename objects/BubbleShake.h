#pragma once
// The rise-and-sway of one bubble: it moves along its own axes once per physics step and
// turns its sway at `margin` either side of where it was set up. A bubble that reaches the
// play area's edge (an object named "EdgeCollider") is removed.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/ui/UITweener.h"

namespace dino {

class BubbleShake : public Behaviour {
 public:
  float margin = 1;     // half-width of the sway around startX
  float speedH = 2;     // units per second; the sign is the sway direction
  float speedV = 1;     // units per second; positive rises
  Ref<TweenScale> scaleTween;
  Ref<TweenAlpha> alphaTween;
  float startX = 0;     // local x at set-up
  bool keepAlpha = false;

  static void Describe(Fields<BubbleShake>& f);

  // Stores the values, notes startX, replays the tweens and starts the drift.
  void Setup(float margin, float speedH, float speedV, bool keepAlpha);
  // Stops the tweens (the alpha one only without keepAlpha) and the drift.
  void StopDrift();
  bool IsDrifting() const { return drifting_; }

  // One drift step of `step` seconds.
  void Drift(float step);

  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  bool drifting_ = false;
};

}  // namespace dino
