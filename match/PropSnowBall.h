#pragma once
// A snowball dropped by the snowball prop: once it lands it rolls with a rolling sound, and
// it bursts when it hits a car or another snowball of the prop, going a second later.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

class PropSnowBall : public Behaviour {
 public:
  // Taken when the snowball starts.
  Ref<SpriteRenderer> ballSprite;
  Ref<ParticleSystem> burstParticles;
  Ref<Collider2D> ballCollider;
  Ref<Rigidbody2D> ballBody;
  bool landed = false;
  bool rollPlaying = false;  // this ball started the roll sound
  bool burst = false;

  static constexpr float kRollSpeed = 5;  // above this the ball sounds rolling

  static void Describe(Fields<PropSnowBall>&) {}

  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnDestroy() override;
  // Goes off: no collider, no picture, the crush sound and the snow; gone a second later.
  void Burst();

 private:
  void TakeParts();
  void StopRoll();
  Routine RollSound();
  Routine DestroyLater();
};

}  // namespace dino
