/*
 * Ties the life of a Box2D joint to that of a component. OnEnable registers with the physics
 * system, which calls TryCreate now and again whenever a body is added, until both bodies exist.
 * Setters store their value and rebuild the joint, because Box2D fixes anchors and the collision
 * flag at creation.
 */
#include "platform/physics/Joint2D.h"

#include <box2d/box2d.h>

#include "platform/object/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

void JointMotor2D::Describe(Fields<JointMotor2D>& f) {
  f.Add("motorSpeed", &JointMotor2D::motorSpeed).Add("maxMotorTorque", &JointMotor2D::maxMotorTorque);
}

void Joint2D::Describe(Fields<Joint2D>& f) {
  f.Add("connectedBody", &Joint2D::connectedBody_)
      .Add("anchor", &Joint2D::anchor_)
      .Add("connectedAnchor", &Joint2D::connectedAnchor_)
      .Add("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor_)
      .Add("enableCollision", &Joint2D::enableCollision_);
}

void Joint2D::OnEnable() {
  physics_ = world().GetSystem<PhysicsWorld>();
  if (!physics_) return;
  registered_ = true;
  physics_->AddJoint(*this);
}

void Joint2D::OnDisable() {
  // RemoveJoint also destroys the Box2D joint, so a disabled component holds none.
  if (physics_ && registered_) physics_->RemoveJoint(*this);
  registered_ = false;
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

bool Joint2D::Uses(const Rigidbody2D* rb) const { return rb && (attachedRigidbody() == rb || connectedBody() == rb); }

// Returns false while a body is lacking, with no harm done; the joint stays registered and is
// tried again.
bool Joint2D::TryCreate(PhysicsWorld& physics) {
  if (joint_) return true;
  physics.SyncTransforms();  // anchors and reference angles come from the bodies' poses
  Rigidbody2D* self = attachedRigidbody();
  if (!self || !self->body()) return false;
  Rigidbody2D* other = connectedBody();
  if (other && !other->body()) return false;  // waits for the connected body
  if (other == self) {
    Log::Warning(TypeName() + " on '" + gameObject().name + "': connected to its own body");
    return false;
  }
  b2Body* a = self->body();
  b2Body* b = other ? other->body() : physics.GroundBody();
  // Box2D bodies have no scale, so it is multiplied into the anchor: anchor (1, 2) at scale (3, 1)
  // becomes (3, 2).
  glm::vec3 sa = transform().lossyScale();
  b2Vec2 localA(anchor_.x * sa.x, anchor_.y * sa.y);
  b2Vec2 localB;
  if (autoConfigureConnectedAnchor_) {
    b2Vec2 world = a->GetWorldPoint(localA);
    localB = b->GetLocalPoint(world);
    if (other) {
      glm::vec3 sb = other->transform().lossyScale();
      // Stored without the scale, the reverse of the branch below, so a later rebuild gets the
      // same local point. A zero scale cannot be divided out.
      connectedAnchor_ = {sb.x != 0 ? localB.x / sb.x : localB.x, sb.y != 0 ? localB.y / sb.y : localB.y};
    } else {
      connectedAnchor_ = {world.x, world.y};
    }
  } else if (other) {
    glm::vec3 sb = other->transform().lossyScale();
    localB.Set(connectedAnchor_.x * sb.x, connectedAnchor_.y * sb.y);
  } else {
    localB.Set(connectedAnchor_.x, connectedAnchor_.y);
  }
  joint_ = Create(physics.box2d(), a, b, localA, localB);
  // The destruction listener finds the component through this pointer when Box2D drops the joint
  // along with a body.
  if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  return joint_ != nullptr;
}

void Joint2D::DestroyJoint() {
  if (joint_ && physics_) physics_->box2d().DestroyJoint(joint_);
  joint_ = nullptr;
}

void Joint2D::Recreate() {
  if (!physics_ || !registered_) return;
  bool hadAuto = autoConfigureConnectedAnchor_;
  autoConfigureConnectedAnchor_ = false;  // keep the anchors of the first creation
  recreating_ = true;
  DestroyJoint();
  TryCreate(*physics_);
  recreating_ = false;
  autoConfigureConnectedAnchor_ = hadAuto;
}

void Joint2D::WakeBodies() {
  if (!joint_) return;
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
}

// Does not go through Recreate: with automatic anchors on, the connected anchor must be worked out
// afresh for the new body.
void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  if (!physics_ || !registered_) return;
  DestroyJoint();
  TryCreate(*physics_);
}

void Joint2D::SetAnchor(const glm::vec2& a) {
  anchor_ = a;
  Recreate();
}

void Joint2D::SetConnectedAnchor(const glm::vec2& a) {
  connectedAnchor_ = a;
  // Otherwise the next creation would overwrite the given anchor with a computed one.
  autoConfigureConnectedAnchor_ = false;
  Recreate();
}

void Joint2D::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Recreate();
}

}  // namespace dino
