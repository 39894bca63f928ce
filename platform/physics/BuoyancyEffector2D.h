#pragma once
// Water: the trigger colliders on its object are a fluid whose surface is surfaceLevel
// above the object's position. Dynamic bodies in it get a lift equal to the weight of the
// fluid they displace (at the centre of their submerged part), drag, and an optional flow.
#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"

namespace dino {

class PhysicsWorld;

class BuoyancyEffector2D : public Behaviour {
 public:
  static void Describe(Fields<BuoyancyEffector2D>& f);
  void OnEnable() override;
  void OnDisable() override;

  float surfaceLevel = 0;
  float density = 1;
  float linearDrag = 1;
  float angularDrag = 1;
  float flowAngle = 0;  // degrees
  float flowMagnitude = 0;

  // World y of the surface.
  float SurfaceY() const;
  // Called by the physics system before each step.
  void Apply(PhysicsWorld& physics);

 private:
  PhysicsWorld* physics_ = nullptr;
};

}  // namespace dino
