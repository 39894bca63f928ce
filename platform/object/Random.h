#pragma once
#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

namespace dino {

// The world's one seeded generator.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed) { engine_.seed(seed); }

  // a..b-1; a when b <= a.
  int Range(int a, int b);
  // Anywhere from a to b, both ends included.
  float Range(float a, float b);
  // 0..1, both ends included.
  float Value();
  glm::vec2 InsideUnitCircle();

  std::mt19937_64& Engine() { return engine_; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace dino
