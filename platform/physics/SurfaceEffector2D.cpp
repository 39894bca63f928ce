/*
 * Passes a belt speed to the colliders on the object and wakes the bodies in contact with them.
 */
#include "platform/physics/SurfaceEffector2D.h"

#include <box2d/box2d.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

void SurfaceEffector2D::Describe(Fields<SurfaceEffector2D>& f) { f.Add("speed", &SurfaceEffector2D::speed_); }

void SurfaceEffector2D::SetSpeed(float s) {
  speed_ = s;
  // While inactive the speed is only stored; OnEnable applies it.
  if (isActiveAndEnabled()) Apply(true);
}

void SurfaceEffector2D::Apply(bool on) {
  for (Collider2D* c : gameObject().GetComponents<Collider2D>()) {
    c->SetSurfaceSpeed(on, speed_);
    // Resting bodies may be asleep; the belt must pick them up.
    for (b2Fixture* f : c->fixtures()) {
      for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) e->other->SetAwake(true);
      // The contact list belongs to the body, so one fixture is enough to reach it.
      break;
    }
  }
}

}  // namespace dino
