/*
 * Moves the bubble by writing its transform at each FixedUpdate, but only between Setup and
 * StopDrift. Setup takes the current local x as the centre of the sway, so the bubble must already
 * have its parent and place when it is called.
 */
#include "objects/BubbleShake.h"

#include <cmath>

#include "core/GlobalFuncManager.h"
#include "platform/physics/Collider2D.h"

namespace dino {

void BubbleShake::Describe(Fields<BubbleShake>& f) {
  f.Add("margin", &BubbleShake::margin)
      .Add("speedH", &BubbleShake::speedH)
      .Add("speedV", &BubbleShake::speedV)
      .Add("scaleTween", &BubbleShake::scaleTween)
      .Add("alphaTween", &BubbleShake::alphaTween)
      .Add("keepAlpha", &BubbleShake::keepAlpha)
      .Method("StopDrift", &BubbleShake::StopDrift);
}

void BubbleShake::Setup(float m, float h, float v, bool keep) {
  startX = transform().localPosition().x;
  // Both tweens are looked up again on this object, replacing whatever the fields held before.
  scaleTween = gameObject().GetComponent<TweenScale>();
  alphaTween = gameObject().GetComponent<TweenAlpha>();
  margin = m;
  speedH = h;
  speedV = v;
  keepAlpha = keep;
  GlobalFuncManager::PlayTweenForward(scaleTween.Get());
  if (!keepAlpha) GlobalFuncManager::PlayTweenForward(alphaTween.Get());
  drifting_ = true;
}

void BubbleShake::StopDrift() {
  if (TweenScale* s = scaleTween.Get()) s->SetEnabled(false);
  if (!keepAlpha)
    if (TweenAlpha* a = alphaTween.Get()) a->SetEnabled(false);
  drifting_ = false;
}

void BubbleShake::FixedUpdate() {
  if (drifting_) Drift(world().time().deltaTime);
}

void BubbleShake::Drift(float step) {
  Transform& t = transform();
  // Along its own axes, as the bubble is turned.
  t.SetPosition(t.position() + t.rotation() * glm::vec3(speedH * step, speedV * step, 0));
  // The sign is set by the side reached, not toggled, so an overshoot cannot make the bubble
  // jitter at the edge: with startX 0 and margin 0.5, an x of 0.52 makes speedH negative, and it
  // stays so until x falls to -0.5.
  const float x = t.localPosition().x;
  if (x <= startX - margin)
    speedH = std::abs(speedH);
  else if (x >= startX + margin)
    speedH = -std::abs(speedH);
}

void BubbleShake::OnTriggerEnter2D(Collider2D* other) {
  if (other && other->gameObject().name == "EdgeCollider") world().Destroy(&gameObject());
}

}  // namespace dino
