/*
 * Plays the alarm and one random wall sound on each entry that ContactObject resolves to an object
 * tagged "Car"; without an audio manager it stays silent.
 */
#include "objects/TriggerSwitch.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "objects/ContactObject.h"

namespace dino {

void TriggerSwitch::OnTriggerEnter2D(Collider2D* other) {
  GameObject* o = ContactObject(other);
  if (!o || !o->CompareTag("Car")) return;
  if (MgrAudio* audio = App::GetAudio()) {
    audio->PlaySound("end_alarm", false, 1, 1, {}, false);
    audio->PlayRandom({"collide_wall_1", "collide_wall_2", "collide_wall_3", "collide_wall_4"}, false);
  }
}

}  // namespace dino
