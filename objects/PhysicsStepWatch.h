#pragma once
// Tells a once-a-frame push whether the world stepped its physics since the last ask. A
// force added on a frame without a step waits for the next one, so frames at time scale 0
// would pile their pushes into one kick.
#include <cstdint>

#include "platform/object/World.h"

namespace dino {

class PhysicsStepWatch {
 public:
  bool SteppedSinceLast(World& world) {
    const uint64_t now = world.time().physicsStepCount;
    const bool stepped = now != seen_;
    seen_ = now;
    return stepped;
  }
  void Reset(World& world) { seen_ = world.time().physicsStepCount; }

 private:
  uint64_t seen_ = 0;
};

// Local z rotation in degrees, 0 up to 360.
inline float LocalAngle(const Transform& t) {
  float z = t.localEulerAngles().z;
  while (z < 0) z += 360;
  while (z >= 360) z -= 360;
  return z;
}

}  // namespace dino
