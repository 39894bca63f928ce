/*
 * Holds the settings of a 2D body and mirrors them into a Box2D body obtained from PhysicsWorld.
 * Settings such as drag are stored first and then pushed to the live body, while velocities are
 * written to the body when there is one and stored otherwise. The body is reached through body(),
 * which can be null, so callers check it on each use. Angles are degrees here and radians inside
 * Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <glm/gtc/constants.hpp>

#include "platform/object/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace dino {

namespace {
// Degrees per radian, about 57.3. Multiply what comes out of Box2D and divide what goes in: 90 /
// kDeg is about 1.571.
constexpr float kDeg = 180.0f / glm::pi<float>();
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    default: return b2_staticBody;
  }
}
}  // namespace

// A list is the union of its entries, so ["FreezePositionX", "FreezeRotation"] gives 1 | 4 = 5.
// Entries of a list may be numbers too, and an empty list leaves 0, which is None.
void FieldCodec<RigidbodyConstraints2D>::Load(RigidbodyConstraints2D& v, const Json& j, LoadContext& ctx) {
  auto one = [&](const Json& e) -> uint32_t {
    if (e.is_number_unsigned() || e.is_number_integer()) {
      // Read as a signed 64-bit value so that a negative number is recognised and refused instead
      // of turning into a large mask.
      int64_t n = e.get<int64_t>();
      if (n < 0 || n > 7) ctx.Fail("constraint bits must be 0..7");
      return static_cast<uint32_t>(n);
    }
    if (!e.is_string()) ctx.Fail("expected a constraint name, a list of names or a number");
    static const std::pair<const char*, uint32_t> kNames[] = {
        {"None", 0}, {"FreezePositionX", 1}, {"FreezePositionY", 2}, {"FreezePosition", 3},
        {"FreezeRotation", 4}, {"FreezeAll", 7}};
    for (auto& [name, bits] : kNames)
      if (e.get<std::string>() == name) return bits;
    ctx.Fail("unknown constraint '" + e.get<std::string>() + "'");
    return 0;
  };
  uint32_t bits = 0;
  if (j.is_array())
    for (auto& e : j) bits |= one(e);
  else
    bits = one(j);
  v = static_cast<RigidbodyConstraints2D>(bits);
}

// The velocity keys bind to the stored start values, not to the live body; OnEnable hands them
// over and OnDisable refreshes them.
void Rigidbody2D::Describe(Fields<Rigidbody2D>& f) {
  f.Add("bodyType", &Rigidbody2D::bodyType_)
      .Add("mass", &Rigidbody2D::mass_)
      .Add("useAutoMass", &Rigidbody2D::useAutoMass_)
      .Add("centerOfMass", &Rigidbody2D::centerOfMass_)
      .Add("customCenterOfMass", &Rigidbody2D::customCenterOfMass_)
      .Add("gravityScale", &Rigidbody2D::gravityScale_)
      .Add("drag", &Rigidbody2D::drag_)
      .Add("angularDrag", &Rigidbody2D::angularDrag_)
      .Add("constraints", &Rigidbody2D::constraints_)
      .Add("allowSleep", &Rigidbody2D::allowSleep_)
      .Add("bullet", &Rigidbody2D::bullet_)
      .Add("velocity", &Rigidbody2D::initialVelocity_)
      .Add("angularVelocity", &Rigidbody2D::initialAngularVelocity_);
}

void Rigidbody2D::OnEnable() {
  physics_ = world().GetSystem<PhysicsWorld>();
  if (!physics_) {
    Log::Warning("Rigidbody2D on '" + gameObject().name + "': this world has no physics");
    return;
  }
  // Registration comes first, because the start velocities below need a live body to go to.
  physics_->AddBody(*this);
  if (b2Body* b = body()) {
    b->SetLinearVelocity(b2Vec2(initialVelocity_.x, initialVelocity_.y));
    b->SetAngularVelocity(initialAngularVelocity_ / kDeg);
  }
}

void Rigidbody2D::OnDisable() {
  if (!physics_) return;
  if (b2Body* b = body()) {
    // Keep the motion for a later OnEnable.
    initialVelocity_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    initialAngularVelocity_ = b->GetAngularVelocity() * kDeg;
  }
  // Removal comes last, because the velocities above are read from the live body.
  physics_->RemoveBody(*this);
}

b2Body* Rigidbody2D::body() const { return slot_ ? slot_->body : nullptr; }

void Rigidbody2D::Wake() {
  if (b2Body* b = body()) b->SetAwake(true);
}

// Pushes the stored settings, except mass and velocity, to the live body. Changing the type or the
// rotation lock makes Box2D recompute the mass from the fixtures; putting a set mass back is left
// to ApplyMassOverride.
void Rigidbody2D::ApplyToBody() {
  b2Body* b = body();
  if (!b) return;
  if (b->GetType() != ToB2(bodyType_)) b->SetType(ToB2(bodyType_));
  b->SetLinearDamping(drag_);
  b->SetAngularDamping(angularDrag_);
  b->SetGravityScale(gravityScale_);
  b->SetBullet(bullet_);
  b->SetSleepingAllowed(allowSleep_);
  if (b->IsFixedRotation() != freezeRotation()) b->SetFixedRotation(freezeRotation());
  b->SetAwake(true);
}

// Box2D recomputes mass from the fixtures whenever they or the rotation lock change; the
// set mass and centre are put back every time.
void Rigidbody2D::ApplyMassOverride() {
  b2Body* b = body();
  if (!b || b->GetType() != b2_dynamicBody) return;
  // With automatic mass and no custom centre, Box2D's own figures stand. The body is not reset
  // here, so a caller that switches an override off must call ResetMassData itself.
  if (useAutoMass_ && !customCenterOfMass_) return;
  // Start from the fixtures' figures. Without the reset, a second call would take the previous
  // override for the automatic mass and scale from that.
  b->ResetMassData();
  b2MassData automatic;
  b->GetMassData(&automatic);
  float m0 = automatic.mass;
  b2Vec2 c0 = automatic.center;
  // Box2D reports inertia about the body's origin. Subtracting m * |c|^2 moves it to the centre of
  // mass, where it can be scaled.
  float centroidInertia = automatic.I - m0 * b2Dot(c0, c0);
  b2MassData md;
  md.mass = useAutoMass_ ? m0 : mass_;
  md.center = customCenterOfMass_ ? b2Vec2(centerOfMass_.x, centerOfMass_.y) : c0;
  // Inertia grows in proportion to mass: an automatic mass of 2 with inertia 0.5, set to mass 6,
  // gives 1.5. A body without fixture mass gets 0 instead of a division by zero.
  float inertia = m0 > 0 ? centroidInertia * md.mass / m0 : 0;
  // Shift back to the origin, as SetMassData expects: 1.5 with mass 6 and centre (1, 0) becomes
  // 7.5. With rotation locked the central inertia is about 0; the threshold keeps rounding residue
  // from passing as a real inertia.
  md.I = inertia > 1e-9f ? inertia + md.mass * b2Dot(md.center, md.center) : 0;
  b->SetMassData(&md);
}

// Box2D gives static and kinematic bodies no mass, so for those the stored value is returned.
float Rigidbody2D::mass() const {
  b2Body* b = body();
  return b && b->GetType() == b2_dynamicBody ? b->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negation so that NaN is caught along with zero and negative values.
  if (!(mass > 0)) {
    Log::Warning("Rigidbody2D on '" + gameObject().name + "': mass must be positive");
    mass = 0.0001f;
  }
  mass_ = mass;
  // An explicit mass ends automatic mass; otherwise ApplyMassOverride would ignore mass_.
  useAutoMass_ = false;
  ApplyMassOverride();
  Wake();
  if (physics_ && slot_) physics_->MassChanged(*this);
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  useAutoMass_ = on;
  if (b2Body* b = body()) {
    // Needed when switching to automatic: ApplyMassOverride may then return early and would leave
    // the old set mass in place.
    b->ResetMassData();
    ApplyMassOverride();
    b->SetAwake(true);
  }
  if (physics_ && slot_) physics_->MassChanged(*this);
}

glm::vec2 Rigidbody2D::centerOfMass() const {
  b2Body* b = body();
  if (!b) return centerOfMass_;
  return {b->GetLocalCenter().x, b->GetLocalCenter().y};
}

void Rigidbody2D::SetCenterOfMass(const glm::vec2& local) {
  centerOfMass_ = local;
  customCenterOfMass_ = true;
  ApplyMassOverride();
  Wake();
}

void Rigidbody2D::ResetCenterOfMass() {
  customCenterOfMass_ = false;
  if (b2Body* b = body()) {
    // Drops the custom centre from the body even if ApplyMassOverride has nothing to do; a set
    // mass is then applied again.
    b->ResetMassData();
    ApplyMassOverride();
  }
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
  b2Body* b = body();
  if (!b) return glm::vec2(transform().position());
  return {b->GetWorldCenter().x, b->GetWorldCenter().y};
}

// Inertia about the centre of mass: GetInertia is about the body's origin, so the m * |c|^2 share
// is taken off. Without a body it is 0.
float Rigidbody2D::inertia() const {
  b2Body* b = body();
  return b ? b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter()) : 0;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  // The live body is changed through the physics system, not here. Without a slot the stored type
  // is enough.
  if (physics_ && slot_) physics_->BodyTypeChanged(*this);
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  if (b2Body* b = body()) b->SetGravityScale(s), b->SetAwake(true);
}

void Rigidbody2D::SetDrag(float d) {
  drag_ = d;
  if (b2Body* b = body()) b->SetLinearDamping(d), b->SetAwake(true);
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = d;
  if (b2Body* b = body()) b->SetAngularDamping(d), b->SetAwake(true);
}

glm::vec2 Rigidbody2D::velocity() const {
  b2Body* b = body();
  return b ? glm::vec2(b->GetLinearVelocity().x, b->GetLinearVelocity().y) : initialVelocity_;
}

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
  if (b2Body* b = body()) {
    b->SetLinearVelocity(b2Vec2(v.x, v.y));
    b->SetAwake(true);
  } else {
    // Kept for the next OnEnable, which gives it to the new body.
    initialVelocity_ = v;
  }
}

float Rigidbody2D::angularVelocity() const {
  b2Body* b = body();
  return b ? b->GetAngularVelocity() * kDeg : initialAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = body()) {
    b->SetAngularVelocity(degreesPerSecond / kDeg);
    b->SetAwake(true);
  } else {
    initialAngularVelocity_ = degreesPerSecond;
  }
}

glm::vec2 Rigidbody2D::position() const {
  // The sync precedes the read, so the result includes whatever it changes in the body.
  if (physics_) physics_->SyncTransforms();
  b2Body* b = body();
  return b ? glm::vec2(b->GetPosition().x, b->GetPosition().y) : glm::vec2(transform().position());
}

float Rigidbody2D::rotation() const {
  if (physics_) physics_->SyncTransforms();
  b2Body* b = body();
  // Box2D does not wrap its angle, so a body that has turned twice reports 720.
  return b ? b->GetAngle() * kDeg : transform().eulerAngles().z;
}

void Rigidbody2D::MovePosition(const glm::vec2& p) {
  b2Body* b = body();
  if (!b) return;
  // Places the body there at once, keeping its angle and without sweeping through the space
  // between.
  b->SetTransform(b2Vec2(p.x, p.y), b->GetAngle());
  b->SetAwake(true);
  frozenPosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
  b2Body* b = body();
  if (!b) return;
  b->SetTransform(b->GetPosition(), degrees / kDeg);
  b->SetAwake(true);
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
  b2Body* b = body();
  if (!b) return;
  if (mode == ForceMode2D::Force)
    b->ApplyForceToCenter(b2Vec2(force.x, force.y), true);  // Box2D clears it after the next step
  else
    b->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint, ForceMode2D mode) {
  b2Body* b = body();
  if (!b) return;
  if (mode == ForceMode2D::Force)
    b->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(worldPoint.x, worldPoint.y), true);
  else
    b->ApplyLinearImpulse(b2Vec2(force.x, force.y), b2Vec2(worldPoint.x, worldPoint.y), true);
}

void Rigidbody2D::AddRelativeForce(const glm::vec2& localForce, ForceMode2D mode) {
  b2Body* b = body();
  if (!b) return;
  // Rotates only, without the body's position: at 90 degrees a local (1, 0) becomes a world (0,
  // 1).
  b2Vec2 f = b->GetWorldVector(b2Vec2(localForce.x, localForce.y));
  AddForce({f.x, f.y}, mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* b = body();
  if (!b) return;
  if (mode == ForceMode2D::Force)
    b->ApplyTorque(torque, true);
  else
    b->ApplyAngularImpulse(torque, true);
}

// Includes the spin: a body turning at 2 rad/s about (0, 0) without linear motion gives (0, 2) at
// point (1, 0).
glm::vec2 Rigidbody2D::GetPointVelocity(const glm::vec2& worldPoint) const {
  b2Body* b = body();
  if (!b) return {0, 0};
  b2Vec2 v = b->GetLinearVelocityFromWorldPoint(b2Vec2(worldPoint.x, worldPoint.y));
  return {v.x, v.y};
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
  constraints_ = c;
  if (b2Body* b = body()) {
    if (b->IsFixedRotation() != freezeRotation()) {
      b->SetFixedRotation(freezeRotation());
      // SetFixedRotation has just recomputed the mass from the fixtures, so the set mass and
      // centre go back in.
      ApplyMassOverride();
    }
    b->SetAwake(true);
  }
  if (physics_) physics_->ConstraintsChanged(*this);
}

// Touches the rotation bit alone: turning it off in FreezeAll leaves 7 & 3 = 3, FreezePosition.
void Rigidbody2D::SetFreezeRotation(bool on) {
  SetConstraints(on ? (constraints_ | RigidbodyConstraints2D::FreezeRotation)
                    : (constraints_ & ~RigidbodyConstraints2D::FreezeRotation));
}

// False without a body, so a disabled component counts as sleeping.
bool Rigidbody2D::IsAwake() const {
  b2Body* b = body();
  return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() { Wake(); }

void Rigidbody2D::Sleep() {
  // Box2D also zeroes the velocities and pending forces of a body put to sleep.
  if (b2Body* b = body()) b->SetAwake(false);
}

}  // namespace dino
