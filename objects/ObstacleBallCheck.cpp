/*
 * Turns the contacts of a fired obstacle into sounds, a count of pressing cars and finally a
 * burst. Collision enter and exit keep `touchCount` and `lastCarName` up to date, and
 * RegisterTouch bursts the obstacle at the second car. A snowball also runs a timeout that ends
 * the same way. Both paths set `done_` before they make the effect and remove the obstacle, so
 * whichever comes first shuts out the other.
 */
#include "objects/ObstacleBallCheck.h"

#include <algorithm>

#include "core/App.h"
#include "core/CountedObstacle.h"
#include "core/MgrAudio.h"
#include "objects/ContactObject.h"
#include "platform/physics/Collision2D.h"

namespace dino {

void ObstacleBallCheck::Describe(Fields<ObstacleBallCheck>& f) {
  f.Add("bombPre", &ObstacleBallCheck::bombPre).Add("delayTime", &ObstacleBallCheck::delayTime);
}

// Compared afresh on each call and only on an exact match, so a name with a suffix counts as
// Other: no sounds and no timeout, though two cars still burst it.
ObstacleBallCheck::Kind ObstacleBallCheck::kind() const {
  const std::string& n = gameObject().name;
  if (n == "Obstacle_SnowBall") return Kind::SnowBall;
  if (n == "Obstacle_IndianBall") return Kind::IndianBall;
  if (n == "Obstacle_LifeBelt") return Kind::LifeBelt;
  return Kind::Other;
}

// In Start, not Awake: the arena names the obstacle only after making it.
void ObstacleBallCheck::Start() {
  if (kind() == Kind::SnowBall) StartRoutine(SnowBallTimeout(), "SnowBallTimeout", RoutineStart::ReplaceByName);
}

namespace {

// The car an obstacle contact stands for: a car's body, or the car of an accessory part.
const std::string* CarNameOf(GameObject* o) {
  if (!o) return nullptr;
  if (o->CompareTag("Car")) return &o->name;
  // An accessory counts as its parent, so a car's body and its direct parts give the same name. A
  // part without a parent gives null and is no touch.
  if (o->CompareTag("CarAcce"))
    if (Transform* parent = o->transform().parent()) return &parent->gameObject().name;
  return nullptr;
}

}  // namespace

void ObstacleBallCheck::OnCollisionEnter2D(const Collision2D& collision) {
  // Contacts may still arrive between the burst and the object's actual removal.
  if (done_) return;
  GameObject* o = ContactObject(collision.collider);
  if (!o) return;
  MgrAudio* audio = App::GetAudio();
  const bool car = o->CompareTag("Car");
  const bool accessory = o->CompareTag("CarAcce");
  if ((car || accessory) && audio) {
    if (kind() == Kind::LifeBelt)
      audio->PlayRandom({"balloon_1", "balloon_2", "balloon_3", "balloon_4"}, false);
    else if (kind() == Kind::SnowBall)
      audio->PlayRandom({"snowball_crach1", "snowball_crach2", "snowball_crach3"}, false);
  }
  // Only the first floor contact sounds; later bounces are silent. The flag is set for all kinds,
  // with or without audio.
  if (o->CompareTag("Floor") && !hasLanded) {
    if (audio) {
      if (kind() == Kind::IndianBall)
        audio->PlaySound("wood_crash", false, 1, 1, {}, false);
      else if (kind() == Kind::SnowBall)
        audio->PlaySound("snowball_big_fall", false, 1, 1, {}, false);
    }
    hasLanded = true;
  }
  const std::string* name = CarNameOf(o);
  // A further contact of the car that touched last is not counted again. Car A then car B gives 1,
  // then 2 and a burst; A twice stays at 1.
  if (name && *name != lastCarName) RegisterTouch(*name);
}

// Takes back the touch of the car that came last, so cars pressing one after the other do not add
// up: A enters (1), A leaves (0), B enters (1), no burst.
void ObstacleBallCheck::OnCollisionExit2D(const Collision2D& collision) {
  if (done_) return;
  const std::string* name = CarNameOf(ContactObject(collision.collider));
  if (name && !lastCarName.empty() && *name == lastCarName) {
    lastCarName.clear();
    touchCount = std::max(0, touchCount - 1);
  }
}

void ObstacleBallCheck::RegisterTouch(const std::string& carName) {
  if (done_) return;
  ++touchCount;
  lastCarName = carName;
  if (touchCount < 2) return;
  // Set before the effect and removal, so a contact or the timeout that follows finds the obstacle
  // finished.
  done_ = true;
  if (MgrAudio* audio = App::GetAudio()) {
    switch (kind()) {
      case Kind::IndianBall: audio->PlaySound("wood_ball_crush", false, 1, 1, {}, false); break;
      case Kind::LifeBelt: audio->PlaySound("balloon_bomb", false, 1, 1, {}, false); break;
      case Kind::SnowBall: audio->PlaySound("snowball_big_crach", false, 1, 1, {}, false); break;
      case Kind::Other: break;
    }
  }
  GameObject* effect = MakeEffect();
  // Only the snowball's effect is given a fixed life here; MakeEffect may have returned null.
  if (effect && kind() == Kind::SnowBall) world().Destroy(effect, kSnowEffectLife);
  Remove();
}

Routine ObstacleBallCheck::SnowBallTimeout() {
  co_await Seconds(delayTime);
  // Two cars may have burst the snowball during the wait.
  if (done_) co_return;
  done_ = true;
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("snowball_big_crach", false, 1, 1, {}, false);
  MakeEffect();  // ends itself when its animation has played
  Remove();
}

GameObject* ObstacleBallCheck::MakeEffect() {
  if (!bombPre) {
    Log::Warning("ObstacleBallCheck on '" + gameObject().name + "': no burst effect");
    return nullptr;
  }
  // The identity rotation keeps the burst upright however far the obstacle has rolled.
  return world().Instantiate(*bombPre, transform().position(), glm::quat(1, 0, 0, 0), transform().parent());
}

void ObstacleBallCheck::Remove() { CountedObstacle::Remove(&gameObject()); }

}  // namespace dino
