/*
 * Switches scenes, one accepted request at a time. LoadLevel checks that the scene can be found,
 * marks the switcher busy, numbers the request and starts a coroutine for its mode, which waits
 * the delay, releases the current scene and loads the new one. Between steps the coroutines
 * compare their run number with the latest, so a superseded run ends itself. OnSceneLoaded ends
 * the busy time shortly after a scene comes up, the intermediate one included, so a new request
 * can arrive while an older run is still waiting. Load errors end in FetchFailed.
 */
#include "core/MgrLevel.h"

#include <filesystem>

#include "core/App.h"
#include "core/FadeScene.h"
#include "core/MgrAudio.h"
#include "core/MgrBundle.h"
#include "core/MgrTool.h"
#include "core/QuitApp.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/BundleArchive.h"
#include "platform/assets/BundleFetch.h"
#include "platform/assets/BundleName.h"
#include "platform/assets/SceneManager.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace dino {

namespace {

// A run's fetch is disposed when the run ends, however it ends (also when the sequence is
// stopped with its owner).
struct FetchHold {
  // Null when StartFetch found no platform services.
  std::shared_ptr<BundleFetch> fetch;
  ~FetchHold() {
    if (fetch) fetch->Dispose();
  }
};

// A held scene load that its run gives up (superseded, or the sequence stopped) is taken
// back, so it can neither activate over a later scene nor block the loads after it.
struct HeldLoad {
  World* world = nullptr;
  std::shared_ptr<SceneLoadOperation> op;
  ~HeldLoad() { Drop(); }
  // Cancels only a load that is still unfinished. An owner that wants to keep its load resets op
  // first, which leaves the destructor nothing to take back.
  void Drop() {
    if (op && !op->isDone && world) world->Scenes().Cancel(op);
    op.reset();
  }
};

// A fetch may end without an error text and still hold no bundle, so both are tested. Ask only
// after awaiting the fetch: before that, a missing bundle may just mean it is still on its way.
bool Failed(const std::shared_ptr<BundleFetch>& fetch) { return !fetch->Error().empty() || !fetch->Bundle(); }

std::string FetchError(const std::shared_ptr<BundleFetch>& fetch) {
  return fetch->Error().empty() ? "scene bundle " + fetch->Url() + " holds no bundle" : fetch->Error();
}

}  // namespace

// Without platform services bundleRoot keeps the value it had.
void MgrLevel::Awake() {
  if (auto* services = world().GetSystem<PlatformServices>()) bundleRoot = services->BundleRoot();
}

// The callback is stored outside this object, so it holds a Ref and checks it before each use.
void MgrLevel::OnEnable() {
  sceneLoadedId_ = world().Scenes().AddSceneLoaded([self = Ref<MgrLevel>(this)](const Scene& scene) {
    if (MgrLevel* level = self.Get()) level->OnSceneLoaded(scene);
  });
}

// Zero stands for "not subscribed", so a second disable removes nothing.
void MgrLevel::OnDisable() {
  if (sceneLoadedId_) world().Scenes().RemoveSceneLoaded(sceneLoadedId_);
  sceneLoadedId_ = 0;
}

// The parts are joined as they are, with no separator added after bundleRoot.
std::string MgrLevel::SceneAddress(const std::string& name) const {
  return bundleRoot + BundleNameOf(name) + std::string(BundleArchive::kFileExtension);
}

// Has to agree with the switch in LoadLevel: the modes that pass here are those that pick a bundle
// routine in bundle mode. A mode added to the enum counts as fetching until it is excluded here.
bool MgrLevel::FetchesBundle(LevelLoadMode mode) const {
  return mode != LevelLoadMode::Default && mode != LevelLoadMode::FadeAsync && mode != LevelLoadMode::LoadingFadeAsync;
}

bool MgrLevel::SceneAvailable(const std::string& name, bool fromBundle) const {
  World& w = const_cast<MgrLevel*>(this)->world();
  if (w.Scenes().Exists(name)) return true;
  if (!fromBundle) return false;
  // A packaged bundle file is checked where it lies; other addresses are tried by the fetch.
  auto* services = w.GetSystem<PlatformServices>();
  // With no local file to look at, the answer is yes, and a bad address shows up later as a failed
  // fetch.
  if (!services || bundleRoot != services->BundleRoot()) return true;
  // With an error_code a failed file check gives false instead of throwing.
  std::error_code ec;
  auto file = services->App().DataPath() / "Bundles" /
              (BundleNameOf(name) + std::string(BundleArchive::kFileExtension));
  return std::filesystem::is_regular_file(file, ec);
}

// True means accepted, not loaded: later failures are handled by FetchFailed and do not reach the
// caller.
bool MgrLevel::LoadLevel(const std::string& name, float delay, LevelLoadMode mode) {
  if (isLoading_) return false;
  App* app = App::GetInstance();
  // Without an App the switcher works from the scene folders.
  const bool bundleMode = app && app->assetType == AssetType::Bundle;
  const bool fromBundle = bundleMode && FetchesBundle(mode);
  if (!SceneAvailable(name, fromBundle)) {
    Log::Error("MgrLevel: there is no scene '" + name + "' to load");
    return false;
  }
  // Set before the listeners are called, so a listener that asks for another scene is refused
  // instead of starting a second run.
  isLoading_ = true;
  // The back key does nothing during a switch.
  for (auto* back : world().FindObjectsOfType<QuitApp>(true)) world().Destroy(&back->gameObject());
  targetScene_ = name;
  Raise(loadRequested_, name);

  // From this increment on, every earlier run fails IsLatest and gives up at its next check.
  Run run{++latestRun_, name, delay, mode};
  // Outside bundle mode a streaming mode falls back to the folder routine with a similar look:
  // StreamFadeAsync runs LoadFade, and LoadingCacheStreamFadeInAsync runs LoadViaLoading without
  // the final fade-in.
  switch (mode) {
    case LevelLoadMode::Default:
      StartRoutine(LoadDirect(run));
      break;
    case LevelLoadMode::FadeAsync:
      StartRoutine(LoadFade(run));
      break;
    case LevelLoadMode::StreamAsync:
      StartRoutine(bundleMode ? LoadStream(run, false) : LoadDirect(run));
      break;
    case LevelLoadMode::StreamFadeAsync:
      StartRoutine(bundleMode ? LoadStream(run, true) : LoadFade(run));
      break;
    case LevelLoadMode::LoadingFadeAsync:
      StartRoutine(LoadViaLoading(run, true));
      break;
    case LevelLoadMode::LoadingStreamFadeAsync:
      StartRoutine(bundleMode ? LoadViaLoadingStream(run) : LoadViaLoading(run, true));
      break;
    case LevelLoadMode::LoadingCacheStreamFadeAsync:
      StartRoutine(bundleMode ? LoadViaLoadingCached(run, true) : LoadViaLoading(run, true));
      break;
    case LevelLoadMode::LoadingCacheStreamFadeInAsync:
      StartRoutine(bundleMode ? LoadViaLoadingCached(run, false) : LoadViaLoading(run, false));
      break;
  }
  return true;
}

// Both listener lists draw ids from one counter that starts at 1, so an id fits one list only and
// removing it from the other has no effect.
uint64_t MgrLevel::AddSceneReleasedListener(SceneHandler handler) {
  sceneReleased_.push_back({nextListener_, std::move(handler)});
  return nextListener_++;
}

void MgrLevel::RemoveSceneReleasedListener(uint64_t id) {
  std::erase_if(sceneReleased_, [id](const Listener& l) { return l.id == id; });
}

uint64_t MgrLevel::AddLoadRequestedListener(SceneHandler handler) {
  loadRequested_.push_back({nextListener_, std::move(handler)});
  return nextListener_++;
}

void MgrLevel::RemoveLoadRequestedListener(uint64_t id) {
  std::erase_if(loadRequested_, [id](const Listener& l) { return l.id == id; });
}

// Works on a copy, so a handler removed by an earlier one is still called this time, and one added
// now waits for the next event. A thrown std::exception is logged and the remaining handlers still
// run.
void MgrLevel::Raise(std::vector<Listener>& listeners, const std::string& name) {
  auto copy = listeners;  // a handler may remove itself
  for (auto& l : copy) {
    try {
      l.handler(name);
    } catch (const std::exception& e) {
      Log::Exception(std::string("MgrLevel listener: ") + e.what());
    }
  }
}

// StopAll drops every delayed call and repeater of MgrTool, so work that must outlive a switch
// cannot wait there. The load routines run on this object and are not stopped by it.
void MgrLevel::ReleaseCurrentScene() {
  if (auto* audio = App::GetAudio()) audio->ClearAll();
  if (auto* bundles = App::GetBundle()) bundles->UnloadAll(true);
  if (auto* tool = App::GetTool()) tool->StopAll();
  // Listeners get the name of the scene being switched to, not of the one being left. It is empty
  // until the first accepted request, and then nobody is called.
  if (!targetScene_.empty()) Raise(sceneReleased_, targetScene_);
  World& w = world();
  for (auto* c : w.FindObjectsOfType<UISprite>(true)) w.Destroy(c);
  for (auto* c : w.FindObjectsOfType<UITexture>(true)) w.Destroy(c);
  for (auto* c : w.FindObjectsOfType<UIEventListener>(true)) w.Destroy(c);
  w.RequestFreeUnusedAssets();
}

// Runs for each loaded scene, also "Loading" and scenes loaded outside the switcher. The busy time
// lasts kBusyAfterLoad longer, or ends at once when there is no MgrTool to wait with.
void MgrLevel::OnSceneLoaded(const Scene& scene) {
  if (auto* tool = App::GetTool()) {
    // A request accepted since this load is not freed by it: a scene loaded outside the
    // switcher (the first one) must not end the busy time of a switch asked for just after.
    tool->DelayCall(kBusyAfterLoad, [self = Ref<MgrLevel>(this), run = latestRun_] {
      // Example: the first scene loads with run 0, and a request 0.1 s later makes latestRun_ 1.
      // At 0.3 s the test 0 == 1 fails and run 1 stays busy.
      MgrLevel* level = self.Get();
      if (level && level->latestRun_ == run) level->ClearBusy();
    });
  } else {
    isLoading_ = false;
  }
  if (auto* services = world().GetSystem<PlatformServices>()) services->ClearCache();
  world().RequestFreeUnusedAssets();
}

// True covers the screen and false uncovers it. Without a FadeScene nothing happens, yet the
// routines still wait their fade times.
void MgrLevel::Fade(bool out) {
  if (FadeScene* fade = FadeScene::GetInstance()) out ? fade->FadeOut() : fade->FadeIn();
}

// Returns null without platform services; AwaitBundle turns that into a normal failure.
std::shared_ptr<BundleFetch> MgrLevel::StartFetch(const std::string& name, bool cached) {
  auto* services = world().GetSystem<PlatformServices>();
  if (!services) return nullptr;
  std::string url = SceneAddress(name);
  return cached ? services->FetchBundleCached(url, 0) : services->FetchBundle(url);
}

void MgrLevel::FetchFailed(const Run& run, const std::string& error) {
  Log::Error("MgrLevel: cannot load scene '" + run.name + "': " + error);
  if (!IsLatest(run)) return;  // a later request owns the screen now
  // Must be cleared before the fallback request below, which LoadLevel would otherwise refuse.
  isLoading_ = false;
  Fade(false);
  // Back to a scene the child can use; only once, so a broken title cannot loop.
  if (run.name != kFallbackScene) LoadLevel(kFallbackScene, 0, run.mode);
}

// The routines take Run by value because the coroutine frame outlives the local in LoadLevel; a
// reference would dangle after the first wait.
Routine MgrLevel::LoadDirect(Run run) {
  co_await Seconds(run.delay);
  if (!IsLatest(run)) co_return;
  ReleaseCurrentScene();
  auto op = world().Scenes().LoadSceneAsync(run.name);
  co_await op;
  if (!op->error.empty()) FetchFailed(run, op->error);
}

Routine MgrLevel::LoadFade(Run run) {
  co_await Seconds(run.delay);
  if (!IsLatest(run)) co_return;
  Fade(true);
  // The old scene is released only after this wait, when the white hides it.
  co_await Seconds(kFadeWait);
  ReleaseCurrentScene();
  auto op = world().Scenes().LoadSceneAsync(run.name);
  co_await op;
  // FetchFailed uncovers the screen itself, so the error path needs no fade here.
  if (!op->error.empty()) co_return FetchFailed(run, op->error);
  Fade(false);
}

// The result goes through a pointer into the caller's frame, which stays alive because the caller
// is suspended on this routine.
Routine MgrLevel::AwaitBundle(Run run, std::shared_ptr<BundleFetch> fetch, std::shared_ptr<AssetBundle>* bundle) {
  if (!fetch) co_return FetchFailed(run, "no platform services");
  co_await fetch;
  // Tested before IsLatest, so a failure is logged even for a superseded run.
  if (Failed(fetch)) co_return FetchFailed(run, FetchError(fetch));
  if (IsLatest(run)) *bundle = fetch->Bundle();
}

Routine MgrLevel::ShowLoading(Run run, bool* latest) {
  co_await Seconds(run.delay);
  *latest = IsLatest(run);
  if (!*latest) co_return;
  Fade(true);
  co_await Seconds(kFadeWait);
  ReleaseCurrentScene();
  // Once this scene is up the busy flag is soon cleared and a later request can take over, which
  // is why the callers check IsLatest again after their waits.
  auto loading = world().Scenes().LoadSceneAsync(kLoadingScene);
  co_await loading;
  Fade(false);
}

Routine MgrLevel::LoadStream(Run run, bool fade) {
  // Fetching starts before the delay to use that time: with a delay of 1 s and a fade it has run
  // for 1.3 s before anything waits on it.
  FetchHold hold{StartFetch(run.name, false)};
  co_await Seconds(run.delay);
  if (!IsLatest(run)) co_return;
  if (fade) {
    Fade(true);
    co_await Seconds(kFadeWait);
  }
  ReleaseCurrentScene();
  std::shared_ptr<AssetBundle> bundle;
  co_await AwaitBundle(run, hold.fetch, &bundle);
  if (!bundle) co_return;
  auto op = world().Scenes().LoadSceneAsync(run.name);
  co_await op;
  // Placed before the error check so that the bundle is let go on both outcomes.
  bundle->Unload(false);
  if (!op->error.empty()) co_return FetchFailed(run, op->error);
  if (fade) Fade(false);
}

// The fixed waits add up to 0.3 + 1.0 + 0.3 = 1.6 s on top of the delay and the two loads. With
// finalFadeIn false the screen stays covered and uncovering it is left to other code.
Routine MgrLevel::LoadViaLoading(Run run, bool finalFadeIn) {
  bool latest = false;
  co_await ShowLoading(run, &latest);
  if (!latest) co_return;
  co_await Seconds(kLoadingShow);
  if (!IsLatest(run)) co_return;
  Fade(true);
  co_await Seconds(kFadeWait);
  if (!IsLatest(run)) co_return;
  // ReleaseCurrentScene is not repeated for "Loading", so the released listeners are called once
  // per switch.
  auto target = world().Scenes().LoadSceneAsync(run.name);
  co_await target;
  if (!target->error.empty()) co_return FetchFailed(run, target->error);
  if (finalFadeIn) Fade(false);
  world().RequestFreeUnusedAssets();
}

// Has no fixed show time: "Loading" stays up for as long as the rest of the fetch takes.
Routine MgrLevel::LoadViaLoadingStream(Run run) {
  FetchHold hold{StartFetch(run.name, false)};
  bool latest = false;
  co_await ShowLoading(run, &latest);
  if (!latest) co_return;
  std::shared_ptr<AssetBundle> bundle;
  co_await AwaitBundle(run, hold.fetch, &bundle);
  if (!bundle) co_return;
  Fade(true);
  auto target = world().Scenes().LoadSceneAsync(run.name);
  co_await target;
  bundle->Unload(false);
  if (!target->error.empty()) co_return FetchFailed(run, target->error);
  Fade(false);
}

Routine MgrLevel::LoadViaLoadingCached(Run run, bool finalFadeIn) {
  FetchHold hold{StartFetch(run.name, true)};
  bool latest = false;
  co_await ShowLoading(run, &latest);
  if (!latest) co_return;
  std::shared_ptr<AssetBundle> bundle;
  co_await AwaitBundle(run, hold.fetch, &bundle);
  if (!bundle) co_return;
  // Guarded from the moment it starts, so each early return below cancels the load.
  HeldLoad held{&world(), world().Scenes().LoadSceneAsync(run.name)};
  // Set before the first wait, so the scene cannot come up before the screen is covered.
  held.op->allowSceneActivation = false;
  std::shared_ptr<SceneLoadOperation> op = held.op;
  // The predicate holds a plain pointer (kept alive by `op`): g++ 12 destroys captured
  // temporaries of a co_await expression twice.
  SceneLoadOperation* watched = op.get();
  // A load held back from activating may not reach isDone, so progress of 0.85 is enough. The
  // isDone test ends the wait for a load that finished early, for example with an error.
  co_await Until([watched] { return watched->isDone || watched->progress >= kHeldProgress; });
  if (!IsLatest(run)) co_return;  // the held load is taken back with `held`
  if (!op->error.empty()) {
    bundle->Unload(false);
    co_return FetchFailed(run, op->error);
  }
  Fade(true);
  co_await Seconds(kFadeWait);
  if (!IsLatest(run)) co_return;
  op->allowSceneActivation = true;
  co_await Seconds(kFadeWait);
  // Disarms the guard: activation was allowed and given its time, so leaving must not cancel it.
  held.op.reset();
  if (finalFadeIn) Fade(false);
  bundle->Unload(false);
}

}  // namespace dino
