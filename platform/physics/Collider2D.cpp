/*
 * Links a collider component to the physics system and answers queries from its live fixtures.
 * Enabling registers it and disabling removes it; in between, setters either update the fixtures
 * in place or ask for a rebuild. Values set while it has no slot are just stored.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/object/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

void Collider2D::Describe(Fields<Collider2D>& f) {
  f.Add("offset", &Collider2D::offset_)
      .Add("isTrigger", &Collider2D::isTrigger_)
      .Add("friction", &Collider2D::friction_)
      .Add("bounciness", &Collider2D::bounciness_)
      .Add("density", &Collider2D::density_);
}

void Collider2D::OnEnable() {
  physics_ = world().GetSystem<PhysicsWorld>();
  if (!physics_) {
    Log::Warning(Where() + ": this world has no physics");
    return;
  }
  physics_->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

std::string Collider2D::Where() const { return TypeName() + " on '" + gameObject().name + "'"; }

void Collider2D::Rebuild() {
  // Without a slot there is no body to hold shapes, so the stored values wait for registration.
  if (physics_ && slot_) physics_->RebuildCollider(*this);
}

void Collider2D::SetOffset(const glm::vec2& o) {
  offset_ = o;
  Rebuild();
}

void Collider2D::SetIsTrigger(bool on) {
  // Setting the same value again must not make physics process a trigger change.
  if (on == isTrigger_) return;
  isTrigger_ = on;
  if (physics_ && slot_) physics_->TriggerChanged(*this);
}

void Collider2D::SetFriction(float f) {
  friction_ = f;
  for (b2Fixture* fx : fixtures_) fx->SetFriction(f);
}

void Collider2D::SetBounciness(float b) {
  bounciness_ = b;
  for (b2Fixture* fx : fixtures_) fx->SetRestitution(b);
}

void Collider2D::SetDensity(float d) {
  density_ = d;
  // Density goes through a rebuild, unlike friction and bounciness, because body mass depends on
  // it.
  Rebuild();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return slot_ ? slot_->rigidbody : nullptr; }

bool Collider2D::OverlapPoint(const glm::vec2& p) const {
  // Fixtures are tested at their body's pose, so pending transform changes are synced first.
  if (physics_) physics_->SyncTransforms();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
  return false;
}

void Collider2D::GetBounds(glm::vec2& min, glm::vec2& max) const {
  if (physics_) physics_->SyncTransforms();
  bool any = false;
  b2AABB box;  // b2Vec2 leaves itself unset; zero it so no path reads garbage
  box.lowerBound.SetZero();
  box.upperBound.SetZero();
  for (b2Fixture* f : fixtures_) {
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
      // The first box is copied, not combined, or the zeroed start would pull the origin in:
      // shapes at x 3..4 and 6..7 give 3..7, not 0..7.
      if (any)
        box.Combine(a);
      else
        box = a;
      any = true;
    }
  }
  if (!any) {
    glm::vec3 p = transform().position();
    min = max = {p.x, p.y};
    return;
  }
  min = {box.lowerBound.x, box.lowerBound.y};
  max = {box.upperBound.x, box.upperBound.y};
}

}  // namespace dino
