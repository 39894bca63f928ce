/*
 * Queues scene loads and carries them out at frame boundaries in two stages. LoadSceneAsync only
 * appends to pending_; CommitPending then has Prepare read, parse and build the front entry into
 * staged objects, and Commit swaps the active scene and hands those objects over. The caller
 * follows progress through the shared SceneLoadOperation, whose allowSceneActivation can hold a
 * load between the two stages. Registered texts take precedence over files in the scene folders.
 */
#include "platform/assets/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "platform/data/Json.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/data/Prefab.h"
#include "platform/data/TemplatePrefetch.h"
#include "platform/object/Log.h"
#include "platform/object/World.h"

namespace dino {

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() = default;

void SceneManager::AddSceneFolder(std::string folder) { folders_.push_back(std::move(folder)); }

void SceneManager::RegisterScene(const std::string& name, std::string text, std::string origin) {
  registered_[name] = {std::move(text), std::move(origin)};
}

void SceneManager::UnregisterScene(const std::string& name) { registered_.erase(name); }

bool SceneManager::ReadScene(const std::string& name, std::string& text, std::string& origin,
                             std::string& error) const {
  if (auto it = registered_.find(name); it != registered_.end()) {
    text = it->second.first;
    origin = it->second.second;
    return true;
  }
  const std::string missing = "scene '" + name + "' does not exist";
  // Checked after the registered names, so those may have any form. An unsafe name gets the same
  // message as a missing scene.
  if (!Resources::IsSafePath(name)) {
    error = missing;
    return false;
  }
  std::error_code ec;
  for (auto& folder : folders_) {
    std::string file = folder + "/" + name + ".json";
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::string why;
    auto t = ReadTextFile(file, &why, kMaxDataFileBytes);
    if (!t) {
      // A file that exists but cannot be read ends the search; a scene of the same name in a later
      // folder is not tried.
      error = file + ": " + why;
      return false;
    }
    text = std::move(*t);
    origin = file;
    error.clear();
    return true;
  }
  error = missing;
  return false;
}

bool SceneManager::Exists(const std::string& name) const {
  if (registered_.count(name)) return true;
  if (!Resources::IsSafePath(name)) return false;
  std::error_code ec;
  for (auto& folder : folders_)
    if (std::filesystem::is_regular_file(folder + "/" + name + ".json", ec)) return true;
  return false;
}

void SceneManager::LoadScene(const std::string& name) { LoadSceneAsync(name); }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  pending_.push_back({op, false, {}});
  return op;
}

// Works while the operation is still queued, prepared or not. Commit runs after the entry has left
// pending_, so cancelling from a scene-loaded handler finds nothing and changes nothing.
void SceneManager::Cancel(const std::shared_ptr<SceneLoadOperation>& op) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.op == op; });
  if (it == pending_.end()) return;
  if (!it->staged.empty()) world_.DiscardStaged(it->staged);
  op->error = "scene load of '" + op->sceneName + "' was cancelled";
  op->isDone = true;
  pending_.erase(it);
}

const std::string& SceneManager::ActiveSceneName() const { return world_.ActiveScene().name; }

uint64_t SceneManager::AddSceneLoaded(std::function<void(const Scene&)> handler) {
  uint64_t id = nextHandler_++;
  loadedHandlers_.emplace_back(id, std::move(handler));
  return id;
}

void SceneManager::RemoveSceneLoaded(uint64_t id) {
  std::erase_if(loadedHandlers_, [id](const auto& h) { return h.first == id; });
}

// Builds the scene into p.staged while the old one stays active. On failure the reason is left in
// op->error and p.prepared stays false; CommitPending then finishes the operation.
bool SceneManager::Prepare(Pending& p) {
  std::string text, origin;
  const std::string& name = p.op->sceneName;
  if (!ReadScene(name, text, origin, p.op->error)) return false;
  std::string parseError;
  auto json = ParseJson(text, &parseError);
  if (!json) {
    p.op->error = origin + ": not valid JSON: " + parseError;
    return false;
  }
  // A bare top-level list is used as it stands; an object must carry the list under "objects".
  const Json* nodes = &*json;
  if (json->is_object()) {
    if (!json->contains("objects")) {
      p.op->error = origin + ": a scene is a list of objects or {\"objects\": [...]}";
      return false;
    }
    nodes = &(*json)["objects"];
  }
  // The scene's templates are read and parsed on workers while the scene builds.
  std::vector<std::string> ahead;
  for (auto& path : TemplatesNamedIn(*nodes))
    if (!world_.Assets().Peek<Prefab>(path)) ahead.push_back(std::move(path));
  world_.Prefetch().Start(world_.ResourceFolders(), ahead);
  ObjectBuilder builder(world_, origin);
  std::string error;
  const bool built = builder.BuildScene(*nodes, p.staged, &error);
  // Comes before the result is looked at, so the prefetch is dropped whether or not the build
  // succeeded.
  world_.Prefetch().Forget();
  if (!built) {
    p.op->error = error;
    return false;
  }
  p.prepared = true;
  p.op->progress = 0.9f;
  return true;
}

// The new scene must be active before CommitStaged, which is given world_.ActiveScene() as the
// target. The operation is marked done before anyone is notified, so handlers already see isDone.
void SceneManager::Commit(Pending& p) {
  auto scene = std::make_unique<Scene>();
  scene->name = p.op->sceneName;
  world_.ReplaceActiveScene(std::move(scene));
  world_.CommitStaged(p.staged, &world_.ActiveScene());
  p.op->progress = 1;
  p.op->isDone = true;
  Scene& active = world_.ActiveScene();
  Log::Info("scene loaded: " + active.name);
  world_.NotifySceneLoaded(active);
  // Iterates over a copy, since a handler may add or remove handlers and so invalidate iterators
  // into loadedHandlers_. One removed during this round is still called.
  auto handlers = loadedHandlers_;
  for (auto& [id, h] : handlers) {
    try {
      h(active);
    } catch (const std::exception& e) {
      Log::Exception(std::string("scene-loaded handler: ") + e.what());
    }
  }
}

void SceneManager::CommitPending() {
  // One switch per frame boundary, in the order asked for.
  while (!pending_.empty()) {
    // A failed load does not use up the frame's switch: it is closed with isDone set and the next
    // entry is tried at once. An entry that is already prepared is not built again.
    Pending& p = pending_.front();
    if (!p.prepared && !Prepare(p)) {
      Log::Error("scene load failed: " + p.op->error);
      p.op->isDone = true;
      p.op->progress = 1;
      pending_.erase(pending_.begin());
      continue;
    }
    // A held load also holds back the ones queued behind it, which keeps the order of requests.
    if (!p.op->allowSceneActivation) return;
    // Moved out and erased before Commit, because handlers may queue another load; that push_back
    // can reallocate pending_ and leave p dangling.
    Pending ready = std::move(p);
    pending_.erase(pending_.begin());
    Commit(ready);
    return;
  }
}

}  // namespace dino
