#pragma once
// A 2D rigid body on an object. Colliders on the object and on descendants without a
// body of their own belong to it. Every write wakes the body.
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"

class b2Body;

namespace dino {

DINO_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static)
DINO_ENUM(ForceMode2D, Force, Impulse)

enum class RigidbodyConstraints2D : uint32_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
  return static_cast<RigidbodyConstraints2D>(~static_cast<uint32_t>(a) & 7u);
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// Data form: a name ("FreezeRotation"), a list of names, or the bit mask as a number.
template <>
struct FieldCodec<RigidbodyConstraints2D> {
  static void Load(RigidbodyConstraints2D& v, const Json& j, LoadContext& ctx);
  static Json Dump(const RigidbodyConstraints2D& v) { return static_cast<uint32_t>(v); }
};

class PhysicsWorld;
struct BodySlot;

class Rigidbody2D : public Behaviour {
 public:
  static void Describe(Fields<Rigidbody2D>& f);

  void OnEnable() override;
  void OnDisable() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  // Mass: with useAutoMass off (the default) the set mass wins over the colliders' areas.
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool on);
  // Centre of mass in the body's local frame; setting it keeps it over collider changes.
  glm::vec2 centerOfMass() const;
  void SetCenterOfMass(const glm::vec2& local);
  void ResetCenterOfMass();
  glm::vec2 worldCenterOfMass() const;
  float inertia() const;

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);

  glm::vec2 velocity() const;
  void SetVelocity(const glm::vec2& v);
  // Degrees per second.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  glm::vec2 position() const;
  float rotation() const;  // degrees
  void MovePosition(const glm::vec2& p);
  void MoveRotation(float degrees);

  // Force acts on the next step only (added outside the physics phase it waits for it);
  // Impulse changes the velocity at once.
  void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(const glm::vec2& localForce, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  glm::vec2 GetPointVelocity(const glm::vec2& worldPoint) const;

  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D c);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
  void SetFreezeRotation(bool on);

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  // Live body (nullptr while the component is off or no physics system exists).
  b2Body* body() const;

  // Called by the physics system.
  void ApplyMassOverride();
  void ApplyToBody();
  BodySlot* slot() const { return slot_; }

 private:
  void Wake();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  bool useAutoMass_ = false;
  glm::vec2 centerOfMass_{0, 0};
  bool customCenterOfMass_ = false;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  bool allowSleep_ = true;
  bool bullet_ = false;
  glm::vec2 initialVelocity_{0, 0};
  float initialAngularVelocity_ = 0;

  PhysicsWorld* physics_ = nullptr;
  BodySlot* slot_ = nullptr;
  glm::vec2 frozenPosition_{0, 0};
  friend class PhysicsWorld;
};

}  // namespace dino
