#pragma once
#include <cstdint>

namespace dino {

// The world's clock. Headless runs drive it with a fixed frame length, so nothing
// here reads the wall clock.
struct Time {
  double time = 0;                  // scaled game seconds since the run began
  double unscaledTime = 0;          // unscaled seconds since the run began
  double realtimeSinceStartup = 0;  // the frame source's clock (simulated when headless)
  double fixedTime = 0;             // scaled time of the last physics step
  float deltaTime = 0;              // scaled frame time; the fixed step inside physics
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // caps the physics catch-up after a long frame
  int64_t frameCount = 0;
  uint64_t physicsStepCount = 0;
  bool inFixedStep = false;
};

}  // namespace dino
