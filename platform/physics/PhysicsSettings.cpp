/*
 * Loads the physics settings from JSON and keeps the layer collision table. Load fills a
 * default-constructed object, so absent keys keep their defaults, and it returns nothing at all if
 * a value has the wrong type. Layers are read first, because the collision rules refer to them by
 * name.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/data/Json.h"
#include "platform/object/LayerTable.h"
#include "platform/object/Log.h"

namespace dino {

void PhysicsSettings::SetCollide(int a, int b, bool on) {
  // Both rows are written to keep the table symmetric, so Collide(a, b) equals Collide(b, a). A
  // bad index is ignored, which also keeps the shifts below 32.
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (on) {
    collisionMasks[a] |= 1u << b;
    collisionMasks[b] |= 1u << a;
  } else {
    collisionMasks[a] &= ~(1u << b);
    collisionMasks[b] &= ~(1u << a);
  }
}

std::string PhysicsSettings::DefaultPath() { return std::string(DINO_ASSET_DIR) + "/ProjectSettings/physics.json"; }

namespace {

int LayerIndex(const std::array<std::string, 32>& names, const std::string& name) {
  for (int i = 0; i < 32; ++i)
    if (names[i] == name) return i;
  return -1;
}

}  // namespace

std::optional<PhysicsSettings> PhysicsSettings::Load(const std::string& path) {
  auto text = ReadTextFile(path);
  if (!text) {
    Log::Warning("physics settings: cannot read '" + path + "'");
    return std::nullopt;
  }
  std::string error;
  auto json = ParseJson(*text, &error);
  if (!json || !json->is_object()) {
    Log::Warning("physics settings: '" + path + "' is not a JSON object: " + error);
    return std::nullopt;
  }
  PhysicsSettings s;
  try {
    const Json& j = *json;
    if (j.contains("gravity")) s.gravity = {j["gravity"].at(0).get<float>(), j["gravity"].at(1).get<float>()};
    s.fixedTimestep = j.value("fixedTimestep", s.fixedTimestep);
    s.velocityIterations = j.value("velocityIterations", s.velocityIterations);
    s.positionIterations = j.value("positionIterations", s.positionIterations);
    if (j.contains("layers")) {
      for (auto& [key, value] : j["layers"].items()) {
        // A key that is not a number throws here, and the catch below rejects the whole file; a
        // number out of range loses just its own entry.
        int index = std::stoi(key);
        if (index < 0 || index > 31) {
          Log::Warning("physics settings: layer index " + key + " is outside 0..31");
          continue;
        }
        s.layerNames[index] = value.get<std::string>();
      }
    }
    auto layerOf = [&](const std::string& name) {
      int l = LayerIndex(s.layerNames, name);
      if (l < 0) Log::Warning("physics settings: unknown layer '" + name + "'");
      return l;
    };
    if (j.contains("ignore")) {
      for (auto& pair : j["ignore"]) {
        std::string a = pair.at(0).get<std::string>(), b = pair.at(1).get<std::string>();
        int la = layerOf(a);
        if (la < 0) continue;
        // The star turns the layer off against all 32 layers, itself included.
        if (b == "*") {
          for (int i = 0; i < 32; ++i) s.SetCollide(la, i, false);
        } else if (int lb = layerOf(b); lb >= 0) {
          s.SetCollide(la, lb, false);
        }
      }
    }
    // Runs after "ignore", so a pair listed here collides even if it was ignored above.
    if (j.contains("onlyWith")) {
      for (auto& [name, list] : j["onlyWith"].items()) {
        int la = layerOf(name);
        if (la < 0) continue;
        // Clears the row, then switches the listed layers back on. The writes are symmetric, so a
        // later entry for B also clears A with B unless it lists A.
        for (int i = 0; i < 32; ++i) s.SetCollide(la, i, false);
        for (auto& other : list)
          if (int lb = layerOf(other.get<std::string>()); lb >= 0) s.SetCollide(la, lb, true);
      }
    }
  } catch (const std::exception& e) {
    Log::Warning("physics settings: '" + path + "': " + e.what());
    return std::nullopt;
  }
  if (s.fixedTimestep <= 0) {
    Log::Warning("physics settings: fixedTimestep must be positive; using 0.02");
    s.fixedTimestep = 0.02f;
  }
  return s;
}

void PhysicsSettings::ApplyLayerNames(LayerTable& table) const {
  // An empty name means the file did not mention that layer, and the table's entry stays.
  for (int i = 0; i < 32; ++i)
    if (!layerNames[i].empty()) table.SetName(i, layerNames[i]);
}

}  // namespace dino
