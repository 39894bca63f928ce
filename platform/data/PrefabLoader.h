#pragma once
#include <memory>
#include <string>

namespace dino {

class World;
struct Prefab;

// Reads "<path>.json" from the resource folders and checks it by building it once
// (no hooks run); nullptr with one error line when it is missing or wrong.
std::shared_ptr<Prefab> LoadPrefab(World& world, const std::string& path);
// The same from text already in memory (a bundle entry).
std::shared_ptr<Prefab> PrefabFromText(World& world, const std::string& path, const std::string& file,
                                       const std::string& text);

}  // namespace dino
