#include "platform/data/PrefabLoader.h"

#include <unistd.h>

#include <new>

#include "platform/assets/Resources.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/data/Prefab.h"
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

std::shared_ptr<Prefab> PrefabFromText(World& world, const std::string& path, const std::string& file,
                                       const std::string& text) {
  std::shared_ptr<Prefab> prefab;
  try {
    prefab = std::make_shared<Prefab>();
    std::string parseError;
    auto json = ParseJson(text, &parseError);
    if (!json) return Refuse(world, file + ": not valid JSON: " + parseError);
    if (!json->is_object()) return Refuse(world, file + ": a template holds one object node");
    prefab->path = path;
    prefab->file = file;
    prefab->root = std::move(*json);
    auto name = prefab->root.find("name");
    prefab->name = name != prefab->root.end() && name->is_string() ? name->get<std::string>()
                                                                   : path.substr(path.rfind('/') + 1);
  } catch (const std::bad_alloc&) {
    return Refuse(world, file + ": out of memory");
  }
  // Check it by building it once without waking anything.
  ObjectBuilder builder(world, file);
  std::string error;
  GameObject* probe = builder.BuildPrefab(*prefab, nullptr, &error);
  if (!probe) return Refuse(world, std::move(error));
  world.DiscardStaged({probe});
  return prefab;
}

std::shared_ptr<Prefab> LoadPrefab(World& world, const std::string& path) {
  std::string file;
  const int fd = world.ResourceFolders().Open(path, {".json"}, file);
  if (file.empty()) return nullptr;
  if (fd < 0) return Refuse(world, file + ": cannot be read");
  std::string why;
  auto text = ReadTextDescriptor(fd, &why, kMaxDataFileBytes);
  close(fd);
  if (!text) return Refuse(world, file + ": " + why);
  return PrefabFromText(world, path, file, *text);
}

}  // namespace dino
