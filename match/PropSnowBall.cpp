/*
 * Carries a snowball from its first floor contact to its removal. Collisions drive it: the floor
 * starts a polling routine that switches the roll sound by the body's speed, while a car or
 * another snowball leads to Burst, which ends that routine and starts the delayed destroy. Once
 * burst is set, later collisions are ignored.
 */
#include "match/PropSnowBall.h"

#include <glm/geometric.hpp>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "objects/ContactObject.h"
#include "platform/physics/Collision2D.h"

namespace dino {

namespace {
constexpr const char* kRoll = "snow_ball_roll";
}

// Fills just the references still empty, so Burst can call it again without replacing parts
// already found.
void PropSnowBall::TakeParts() {
  GameObject& o = gameObject();
  if (!ballSprite) ballSprite = o.GetComponent<SpriteRenderer>();
  if (!burstParticles) burstParticles = o.GetComponentInChildren<ParticleSystem>(true);
  if (!ballBody) ballBody = o.GetComponent<Rigidbody2D>();
  if (!ballCollider)
    for (Collider2D* c : o.GetComponents<Collider2D>())
      if (!c->isTrigger()) {
        ballCollider = c;
        break;
      }
}

void PropSnowBall::Start() { TakeParts(); }

void PropSnowBall::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = ContactObject(collision.collider);
  if (!other || burst) return;
  MgrAudio* audio = App::GetAudio();
  // The landed flag limits the crash sound and the start of the roll watch to the first floor
  // contact; later bounces pass by.
  if (!landed && other->CompareTag("Floor")) {
    landed = true;
    if (audio) audio->PlaySound("snow_ball_crash", false, 1, 1, {}, false);
    StartRoutine(RollSound(), "RollSound", RoutineStart::ReplaceByName);
  }
  if (other->CompareTag("Car") || other->CompareTag("CarAcce")) {
    Burst();
  } else if (other->name == "Prop_SnowBall") {
    Burst();
    // This one's collider goes off inside the report, so the other may never hear of it.
    if (auto* ball = other->GetComponent<PropSnowBall>(); ball && !ball->burst) ball->Burst();
  }
}

void PropSnowBall::Burst() {
  TakeParts();
  burst = true;
  if (Collider2D* c = ballCollider.Get()) c->SetEnabled(false);
  if (SpriteRenderer* s = ballSprite.Get()) s->sprite.reset();
  // The routine goes first: left running, it could start the roll sound again at its next look.
  StopRoutine("RollSound");
  StopRoll();
  if (MgrAudio* audio = App::GetAudio()) audio->PlayRandom({"snow_ball_crush_1", "snow_ball_crush_2"}, false);
  if (ParticleSystem* p = burstParticles.Get()) p->Play();
  StartRoutine(DestroyLater(), "DestroyLater", RoutineStart::ReplaceByName);
}

void PropSnowBall::StopRoll() {
  // The sound is stopped by name, so a ball that did not start it must not silence another ball's
  // roll.
  if (!rollPlaying) return;
  rollPlaying = false;
  if (MgrAudio* audio = App::GetAudio())
    if (audio->IsPlaying(kRoll)) audio->StopSound(kRoll);
}

Routine PropSnowBall::RollSound() {
  while (true) {
    const Rigidbody2D* body = ballBody.Get();
    const float speed = body ? glm::length(body->velocity()) : 0;
    if (speed > kRollSpeed) {
      if (!rollPlaying) {
        if (MgrAudio* audio = App::GetAudio()) audio->PlaySound(kRoll, false, 1, 1, {}, false);
        rollPlaying = true;
      }
    } else {
      StopRoll();
    }
    co_await Seconds(0.5f);
  }
}

Routine PropSnowBall::DestroyLater() {
  co_await Seconds(1);
  world().Destroy(&gameObject());
}

// Covers a ball removed while still rolling; after a burst rollPlaying is already false and
// nothing happens.
void PropSnowBall::OnDestroy() { StopRoll(); }

}  // namespace dino
