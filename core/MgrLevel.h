#pragma once
// Every scene switch: one accepted request at a time, the release of the current scene, the
// new scene from the scene folders or from its bundle, covered by the white fade and, in the
// "Loading" modes, by the intermediate scene "Loading".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Enum.h"
#include "platform/object/World.h"

namespace dino {

class AssetBundle;
class BundleFetch;
struct SceneLoadOperation;

DINO_ENUM(LevelLoadMode, Default, FadeAsync, StreamAsync, StreamFadeAsync, LoadingFadeAsync, LoadingStreamFadeAsync,
          LoadingCacheStreamFadeAsync, LoadingCacheStreamFadeInAsync)

class MgrLevel : public Behaviour {
 public:
  using SceneHandler = std::function<void(const std::string&)>;

  static constexpr const char* kLoadingScene = "Loading";
  static constexpr const char* kFallbackScene = "title";
  static constexpr float kFadeWait = 0.3f;     // white fade fully covering
  static constexpr float kLoadingShow = 1.0f;  // "Loading" between two fades (scene folders)
  static constexpr float kBusyAfterLoad = 0.3f;
  static constexpr float kHeldProgress = 0.85f;

  std::string bundleRoot;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // False (and nothing changes) while a switch is under way or when the scene is unknown.
  bool LoadLevel(const std::string& name, float delay, LevelLoadMode mode);

  uint64_t AddSceneReleasedListener(SceneHandler handler);
  void RemoveSceneReleasedListener(uint64_t id);
  uint64_t AddLoadRequestedListener(SceneHandler handler);
  void RemoveLoadRequestedListener(uint64_t id);

  void ReleaseCurrentScene();
  void OnSceneLoaded(const Scene& scene);
  void ClearBusy() { isLoading_ = false; }

  bool isLoading() const { return isLoading_; }
  const std::string& targetScene() const { return targetScene_; }
  // The scene's bundle address.
  std::string SceneAddress(const std::string& name) const;

 private:
  // One accepted request. Each keeps its own fetch and held load, so a later request
  // (accepted once "Loading" is up) cannot clear or hang an earlier one.
  struct Run {
    uint64_t id = 0;
    std::string name;
    float delay = 0;
    LevelLoadMode mode = LevelLoadMode::Default;
  };
  struct Listener {
    uint64_t id;
    SceneHandler handler;
  };

  bool IsLatest(const Run& run) const { return run.id == latestRun_; }
  bool SceneAvailable(const std::string& name, bool fromBundle) const;
  bool FetchesBundle(LevelLoadMode mode) const;
  std::shared_ptr<BundleFetch> StartFetch(const std::string& name, bool cached);
  // Logs why the switch failed (its fetch, or a scene that would not load), uncovers the
  // screen and goes back to a usable scene.
  void FetchFailed(const Run& run, const std::string& error);
  void Fade(bool out);
  void Raise(std::vector<Listener>& listeners, const std::string& name);

  // Waits the delay, covers the screen, releases the scene and shows "Loading"; `latest` is
  // false when a later request took over first.
  Routine ShowLoading(Run run, bool* latest);
  // The run's bundle once fetched; stays empty (failure handled) when the fetch failed or a
  // later request took over.
  Routine AwaitBundle(Run run, std::shared_ptr<BundleFetch> fetch, std::shared_ptr<AssetBundle>* bundle);
  Routine LoadDirect(Run run);
  Routine LoadFade(Run run);
  Routine LoadStream(Run run, bool fade);
  Routine LoadViaLoading(Run run, bool finalFadeIn);
  Routine LoadViaLoadingStream(Run run);
  Routine LoadViaLoadingCached(Run run, bool finalFadeIn);

  bool isLoading_ = false;
  std::string targetScene_;
  uint64_t latestRun_ = 0;
  uint64_t sceneLoadedId_ = 0;
  uint64_t nextListener_ = 1;
  std::vector<Listener> sceneReleased_;
  std::vector<Listener> loadRequested_;
};

}  // namespace dino
