#pragma once
// Base of the 2D joints. A joint lives on an object with a Rigidbody2D and ties it to
// connectedBody (or to a fixed world point when that is empty). Anchors are in the
// objects' local spaces; connectedAnchor is a world point without a connected body.
#include <glm/vec2.hpp>

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"

class b2Body;
class b2Joint;
class b2World;
struct b2Vec2;

namespace dino {

class PhysicsWorld;
class Rigidbody2D;

struct JointMotor2D {
  float motorSpeed = 0;       // degrees per second
  float maxMotorTorque = 10000;
  static void Describe(Fields<JointMotor2D>& f);
};

class Joint2D : public Behaviour {
 public:
  static void Describe(Fields<Joint2D>& f);

  void OnEnable() override;
  void OnDisable() override;

  Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  glm::vec2 anchor() const { return anchor_; }
  void SetAnchor(const glm::vec2& a);
  glm::vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const glm::vec2& a);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on) { autoConfigureConnectedAnchor_ = on; }
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);
  Rigidbody2D* attachedRigidbody() const;

  // The live Box2D joint (nullptr until both bodies exist).
  b2Joint* joint() const { return joint_; }

  // Called by the physics system.
  bool TryCreate(PhysicsWorld& physics);
  void DestroyJoint();
  void Forget() { joint_ = nullptr; }
  virtual void OnMassChanged() {}
  bool Uses(const Rigidbody2D* rb) const;

 protected:
  // self and other with the anchors in their Box2D local frames.
  virtual b2Joint* Create(b2World& world, b2Body* self, b2Body* other, const b2Vec2& selfAnchor,
                          const b2Vec2& otherAnchor) = 0;
  void Recreate();
  void WakeBodies();
  b2Joint* joint_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
  bool recreating_ = false;  // same joint made again after a setting changed

 private:
  Ref<Rigidbody2D> connectedBody_;
  glm::vec2 anchor_{0, 0};
  glm::vec2 connectedAnchor_{0, 0};
  bool autoConfigureConnectedAnchor_ = true;
  bool enableCollision_ = false;
  bool registered_ = false;
};

}  // namespace dino
