#include "platform/data/PrefabLoader.h"

#include <new>

#include "platform/assets/Resources.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/data/Prefab.h"
#include "platform/data/TemplatePrefetch.h"
#include "platform/object/World.h"

namespace dino {

namespace {
// A template that fails while another load runs leaves its error for that load to report,
// so a broken template deep in a scene is one error line, not one per level.
std::shared_ptr<Prefab> Refuse(World& world, std::string error) {
  LoadState& state = world.loading;
  if (state.builds == 0)
    Log::Error(error);
  else if (!state.nestedError)
    state.nestedError = std::move(error);
  return nullptr;
}
}  // namespace

namespace {
// Checks a parsed template by building it once without waking anything.
std::shared_ptr<Prefab> PrefabFromJson(World& world, const std::string& path, const std::string& file,
                                       Json json) {
  std::shared_ptr<Prefab> prefab;
  try {
    if (!json.is_object()) return Refuse(world, file + ": a template holds one object node");
    prefab = std::make_shared<Prefab>();
    prefab->path = path;
    prefab->file = file;
    prefab->root = std::move(json);
    auto name = prefab->root.find("name");
    prefab->name = name != prefab->root.end() && name->is_string() ? name->get<std::string>()
                                                                   : path.substr(path.rfind('/') + 1);
  } catch (const std::bad_alloc&) {
    return Refuse(world, file + ": out of memory");
  }
  ObjectBuilder builder(world, file);
  std::string error;
  GameObject* probe = builder.BuildPrefab(*prefab, nullptr, &error);
  if (!probe) return Refuse(world, std::move(error));
  world.DiscardStaged({probe});
  return prefab;
}
}  // namespace

std::shared_ptr<Prefab> PrefabFromText(World& world, const std::string& path, const std::string& file,
                                       const std::string& text) {
  std::string parseError;
  auto json = ParseJson(text, &parseError);
  if (!json) return Refuse(world, file + ": not valid JSON: " + parseError);
  return PrefabFromJson(world, path, file, std::move(*json));
}

std::shared_ptr<Prefab> LoadPrefab(World& world, const std::string& path) {
  // Read and parsed ahead on a worker when the load under way asked for it.
  std::optional<TemplateFile> ahead = world.Prefetch().Take(path);
  TemplateFile read = ahead ? std::move(*ahead) : ReadTemplateFile(world.ResourceFolders(), path);
  if (read.file.empty()) return nullptr;
  if (!read.json) return Refuse(world, std::move(read.error));
  return PrefabFromJson(world, path, read.file, std::move(*read.json));
}

}  // namespace dino
