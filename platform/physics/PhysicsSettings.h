#pragma once
// The project's 2D physics settings (assets/ProjectSettings/physics.json).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace dino {

class LayerTable;

struct PhysicsSettings {
  glm::vec2 gravity{0, -9.81f};
  float fixedTimestep = 0.02f;
  int velocityIterations = 8;
  int positionIterations = 3;
  std::array<std::string, 32> layerNames;   // empty: keep the table's own name
  std::array<uint32_t, 32> collisionMasks;  // bit b of entry a: layers a and b collide

  PhysicsSettings() { collisionMasks.fill(0xffffffffu); }

  bool Collide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (collisionMasks[a] >> b) & 1u;
  }
  void SetCollide(int a, int b, bool on);

  // Reads the settings file; logs a warning and returns nullopt when it is missing or bad.
  static std::optional<PhysicsSettings> Load(const std::string& path);
  // The project's file in the source assets.
  static std::string DefaultPath();
  // Layer names must be known before scenes load (they name layers by name).
  void ApplyLayerNames(LayerTable& table) const;
};

}  // namespace dino
