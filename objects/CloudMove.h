#pragma once
// A background cloud drifting right along its own x axis; past the right end of a band
// centred on its parent's origin it comes back in at the left end with a new speed.
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class CloudMove : public Behaviour {
 public:
  int moveWidth = 4096;  // the band's width in the parent's units
  float minSpeed = 0.01f, maxSpeed = 0.05f;
  float speed = 0;

  static void Describe(Fields<CloudMove>& f);

  void Start() override;
  void Update() override;

 private:
  void DrawSpeed() { speed = world().random().Range(minSpeed, maxSpeed); }
};

}  // namespace dino
