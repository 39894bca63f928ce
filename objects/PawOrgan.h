#pragma once
// A paw on a pivot: rests 5 s once it hangs down, then swings up under a torque until it has
// passed the top, with a knock at each swing.
#include "objects/PhysicsStepWatch.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

class PawOrgan : public Behaviour {
 public:
  static constexpr float kRestWait = 5.f;

  float force = 0;
  Ref<Rigidbody2D> body;
  bool swinging = false;

  static void Describe(Fields<PawOrgan>& f) {
    f.Add("force", &PawOrgan::force).Method("SetRunning", &PawOrgan::SetRunning);
  }

  void Start() override;
  void Update() override;
  void SetRunning(bool running);

 private:
  Routine SwingLoop();
  void EndTest();
  PhysicsStepWatch steps_;
};

}  // namespace dino
