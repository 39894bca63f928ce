#pragma once
// Scenes by name: assets/Scenes/<name>.json, or scene text registered from a bundle.
// A load switches at the next frame boundary; an asynchronous load can hold its
// activation (progress stops at 0.9 and it is not done until activation is allowed).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dino {

class World;
class GameObject;
struct Scene;

struct SceneLoadOperation {
  std::string sceneName;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
  std::string error;  // set when the scene could not be loaded (isDone is then true)
  bool IsDone() const { return isDone; }
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  void AddSceneFolder(std::string folder);
  // Makes a scene loadable by name from text (a scene taken out of a bundle).
  void RegisterScene(const std::string& name, std::string text, std::string origin);
  void UnregisterScene(const std::string& name);
  bool Exists(const std::string& name) const;

  void LoadScene(const std::string& name);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  // Takes back a load that has not switched yet (its staged objects are dropped); the
  // operation ends with an error text.
  void Cancel(const std::shared_ptr<SceneLoadOperation>& op);
  const std::string& ActiveSceneName() const;
  bool IsLoading() const { return !pending_.empty(); }

  uint64_t AddSceneLoaded(std::function<void(const Scene&)> handler);
  void RemoveSceneLoaded(uint64_t id);

  // Called by the world at the start of each frame.
  void CommitPending();

 private:
  struct Pending {
    std::shared_ptr<SceneLoadOperation> op;
    bool prepared = false;
    std::vector<GameObject*> staged;
  };
  bool Prepare(Pending& p);
  void Commit(Pending& p);
  // False with error set when the scene does not exist or its file cannot be read.
  bool ReadScene(const std::string& name, std::string& text, std::string& origin, std::string& error) const;

  World& world_;
  std::vector<std::string> folders_;
  std::map<std::string, std::pair<std::string, std::string>> registered_;
  std::vector<Pending> pending_;
  std::vector<std::pair<uint64_t, std::function<void(const Scene&)>>> loadedHandlers_;
  uint64_t nextHandler_ = 1;
};

}  // namespace dino
