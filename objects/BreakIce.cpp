/*
 * Turns the first car contact into one timed sequence: the contact handler latches, starts the
 * crack routine and schedules the bridge's destruction in the same call, so later contacts change
 * nothing.
 */
#include "objects/BreakIce.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "objects/ContactObject.h"
#include "objects/PieceWave.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace dino {

void BreakIce::Describe(Fields<BreakIce>& f) {
  f.Add("delayTime", &BreakIce::delayTime).Add("_type", &BreakIce::type);
}

namespace {
bool IsCar(GameObject* o) { return o && (o->CompareTag("Car") || o->CompareTag("CarAcce")); }
}  // namespace

void BreakIce::OnCollisionEnter2D(const Collision2D& collision) {
  if (broken) return;
  Collider2D* other = collision.collider;
  // The car tag may sit on the collider's own object or on the one ContactObject gives; either is
  // enough.
  if (!other || !(IsCar(&other->gameObject()) || IsCar(ContactObject(other)))) return;
  broken = true;
  StartRoutine(Crack(), "Crack");
  // Counted from the contact, not the crack, so delayTime is added: with the default 1 the bridge
  // goes 6 s after the touch.
  world().Destroy(&gameObject(), delayTime + kGoneAfterCrack);
}

Routine BreakIce::Crack() {
  co_await Seconds(delayTime);
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("icebridge_break", 1);
  if (auto* own = gameObject().GetComponent<Collider2D>()) own->SetEnabled(false);
  PieceWave wave;
  wave.perStep = type == IceBreakType::FightIce ? 2 : 1;
  wave.pause = kPieceGap;
  co_await BreakPieces(Ref<Transform>(&transform()), wave);
}

}  // namespace dino
