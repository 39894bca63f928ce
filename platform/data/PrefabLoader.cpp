#include "platform/data/PrefabLoader.h"

#include "platform/data/ObjectBuilder.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"

namespace dino {

std::shared_ptr<Prefab> PrefabFromText(World& world, const std::string& path, const std::string& file,
                                       const std::string& text) {
  std::string parseError;
  auto json = ParseJson(text, &parseError);
  if (!json) {
    Log::Error(file + ": not valid JSON: " + parseError);
    return nullptr;
  }
  if (!json->is_object()) {
    Log::Error(file + ": a template holds one object node");
    return nullptr;
  }
  auto prefab = std::make_shared<Prefab>();
  prefab->path = path;
  prefab->file = file;
  prefab->root = std::move(*json);
  prefab->name = prefab->root.contains("name") && prefab->root["name"].is_string()
                     ? prefab->root["name"].get<std::string>()
                     : path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  // Check it by building it once without waking anything.
  ObjectBuilder builder(world, file);
  std::string error;
  ++world.builderDepth;
  GameObject* probe = builder.BuildPrefab(*prefab, nullptr, &error);
  --world.builderDepth;
  if (!probe) {
    Log::Error(error);
    return nullptr;
  }
  world.DiscardStaged({probe});
  return prefab;
}

std::shared_ptr<Prefab> LoadPrefab(World& world, const std::string& path) {
  auto file = world.ResourceFolders().Resolve(path, {".json"});
  if (!file) return nullptr;
  auto text = ReadTextFile(*file);
  if (!text) {
    Log::Error(*file + ": cannot be read");
    return nullptr;
  }
  return PrefabFromText(world, path, *file, *text);
}

}  // namespace dino
