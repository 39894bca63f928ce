/*
 * Activate starts a routine that spawns a few bubbles at this object's position, 0.1 s apart, each
 * pushed along the up axis of a randomly picked entry of dirs. Without a template nothing spawns;
 * without a direction or a body the bubble appears but gets no push.
 */
#include "objects/Bubble.h"

#include "platform/physics/Rigidbody2D.h"

namespace dino {

void Bubble::Describe(Fields<Bubble>& f) {
  f.Add("propBase", &Bubble::propBase)
      .Add("minForce", &Bubble::minForce)
      .Add("maxForce", &Bubble::maxForce)
      .Add("dirs", &Bubble::dirs)
      .Add("bubblePre", &Bubble::bubblePre)
      .Add("lifeTime", &Bubble::lifeTime)
      .Method("Activate", &Bubble::Activate);
}

void Bubble::Activate() { StartRoutine(Burst()); }

Routine Bubble::Burst() {
  // The integer Range leaves out its upper bound, as the index draw over dirs also relies on, so a
  // burst has 4 or 5 bubbles.
  const int n = world().random().Range(4, 6);
  for (int i = 0; i < n; ++i) {
    co_await Seconds(0.1f);
    SpawnOne();
  }
}

void Bubble::SpawnOne() {
  if (!bubblePre) {
    Log::Error("Bubble on '" + gameObject().name + "': no bubble template");
    return;
  }
  Transform* parent = propBase ? &propBase->transform() : nullptr;
  GameObject* bubble = world().Instantiate(*bubblePre, transform().position(), glm::quat(1, 0, 0, 0), parent);
  if (!bubble) return;
  // Scheduled before the push is attempted, so a bubble that gets none is still removed; a
  // lifeTime of zero or less sets no limit.
  if (lifeTime > 0) world().Destroy(bubble, lifeTime);
  if (dirs.empty()) {
    Log::Warning("Bubble on '" + gameObject().name + "': no directions; the bubble is not pushed");
    return;
  }
  GameObject* dir = dirs[world().random().Range(0, static_cast<int>(dirs.size()))].Get();
  Rigidbody2D* body = bubble->GetComponent<Rigidbody2D>();
  if (!dir || !body) {
    Log::Warning("Bubble on '" + gameObject().name + "': " + (dir ? "the bubble has no body" : "a direction is missing") +
                 "; the bubble is not pushed");
    return;
  }
  const glm::vec3 up = dir->transform().up();
  body->AddForce(glm::vec2(up.x, up.y) * world().random().Range(minForce, maxForce));
}

}  // namespace dino
