/*
 * Runs a held snowball through two one-way states: a car's collision sets `isReleased`, and a
 * floor trigger after that sets `landed`. Floor contact before the release is ignored.
 */
#include "objects/SnowBall.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "objects/ContactObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

void SnowBall::OnCollisionEnter2D(const Collision2D& collision) {
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("snow_ball_crush_2", false, 1, 1, {}, false);
  GameObject* o = ContactObject(collision.collider);
  if (!o) return;
  // A part's touch matters only until the release; a later touch by a car just repeats it without
  // effect.
  if (o->CompareTag("Car") || (o->CompareTag("CarAcce") && !isReleased)) {
    // With the constraints gone, physics can move the ball.
    if (auto* body = gameObject().GetComponent<Rigidbody2D>()) body->SetConstraints(RigidbodyConstraints2D::None);
    isReleased = true;
  }
}

void SnowBall::OnTriggerEnter2D(Collider2D* other) {
  GameObject* o = ContactObject(other);
  // Only the first landing counts: the ball lies crumbling for 3 s and may touch again.
  if (!o || !o->CompareTag("Floor") || !isReleased || landed) return;
  landed = true;
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("snowball_big_fall", false, 1, 1, {}, false);
  // Only the solid circles go off, so cars can pass through the remains; trigger colliders stay
  // on.
  for (auto* c : gameObject().GetComponents<CircleCollider2D>())
    if (!c->isTrigger()) c->SetEnabled(false);
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
  if (auto* particles = gameObject().GetComponentInChildren<ParticleSystem>(true)) particles->Play();
  // The delay leaves the particles time to play while the sprite is already hidden.
  world().Destroy(&gameObject(), kLifeAfterLanding);
}

}  // namespace dino
