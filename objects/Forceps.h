#pragma once
// A claw arm pushed by a constant torque while it is more than a degree away from rest.
#include "objects/PhysicsStepWatch.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

class Forceps : public Behaviour {
 public:
  int num = 0;
  Ref<Rigidbody2D> body;

  static void Describe(Fields<Forceps>& f) { f.Add("num", &Forceps::num).Method("SetTorque", &Forceps::SetTorque); }

  void Start() override;
  void Update() override;
  void SetTorque(int n) { num = n; }

 private:
  PhysicsStepWatch steps_;
};

}  // namespace dino
