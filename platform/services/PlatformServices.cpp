/*
 * Sets up one world's services and drives them from the frame. The constructor settles the
 * persistent folder first, because settings, analytics and the cache take their places from it. A
 * fetch normally goes into fetches_, and Update advances it until it is done or disposed; a good
 * cached copy finishes within the call. Update also runs deferred jobs and unregisters scenes, and
 * both ends of the frame pass a quit request on to the world.
 */
#include "platform/services/PlatformServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/BundleArchive.h"
#include "platform/assets/BundleFetch.h"
#include "platform/assets/FileUrl.h"
#include "platform/assets/SceneManager.h"
#include "platform/assets/TextAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabLoader.h"
#include "platform/net/HttpRequest.h"
#include "platform/object/Log.h"
#include "platform/object/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/AtlasPage.h"
#include "platform/render/TextureLoader.h"

namespace dino {

namespace fs = std::filesystem;

namespace {

HttpClientConfig BundleHttpConfig() {
  HttpClientConfig config;
  // The cast comes before the doubling, so the product is worked out in size_t.
  config.maxTextBytes = static_cast<size_t>(BundleArchive::kDefaultMaxEntrySize) * 2;
  config.totalTimeoutMs = 120000;
  return config;
}

fs::path SettingsPathFor(const AppInfo& app, bool injected) {
  if (injected) return app.PersistentDataPath() / "settings.json";
  return SettingsStore::DefaultPath();
}

}  // namespace

// The cache starts with an empty path because its folder is known only once app_ has been set up
// in the body.
PlatformServices::PlatformServices(World& world)
    : world_(world), bundleHttp_(BundleHttpConfig()), cache_(fs::path()) {
  const bool injected = !world.Options().persistentFolder.empty();
  if (injected) {
    std::error_code ec;
    fs::create_directories(world.Options().persistentFolder, ec);
    // Must precede the settings path and the persistent path below, which both read it back from
    // app_.
    app_.SetPersistentDataPath(world.Options().persistentFolder);
  }
  settings_ = std::make_unique<SettingsStore>(SettingsPathFor(app_, injected));
  const fs::path persistent = app_.PersistentDataPath();
  analytics_ = std::make_unique<Analytics>(persistent);
  // With no persistent folder the cache keeps its empty path, rather than getting a relative
  // "cache/bundles".
  if (!persistent.empty()) cache_.SetFolder(persistent / "cache" / "bundles");
  reachability_ = Reachability(settings_.get());
  // The policy is built from the store hosts as they stand now; this code does not rebuild it when
  // the setting changes.
  links_.SetPolicy(LinkPolicy::FromSettings(*settings_));
  RegisterDecoders();
}

PlatformServices::~PlatformServices() {
  for (auto& fetch : fetches_) fetch->Dispose();
  // Bundles may outlive the world (a shared_ptr somewhere); they must not reach back into it.
  for (auto& weak : bundles_)
    if (auto bundle = weak.lock()) bundle->Detach();
}

// Three of these decoders capture this and use the world or the texture source when they run, so
// they must not be called after this object is gone.
void PlatformServices::RegisterDecoders() {
  decoders_.Register<Prefab>("template", [this](const BundleFile& f) {
    return PrefabFromText(world_, f.asset.name, f.asset.path,
                          std::string(f.bytes.begin(), f.bytes.end()));
  });
  decoders_.Register<TextAsset>("text", [](const BundleFile& f) {
    return std::make_shared<TextAsset>(TextAsset{f.asset.name, std::string(f.bytes.begin(), f.bytes.end())});
  });
  decoders_.Register<Sprite>("sprite", [this](const BundleFile& f) -> std::shared_ptr<Sprite> {
    // Asked for at each decode, since the source can be set after the decoders are registered and
    // may give nullptr.
    TextureLoader* textures = Textures();
    if (!textures) {
      Log::Warning(fmt::format("sprite '{}': no renderer to make its texture", f.asset.name));
      return nullptr;
    }
    std::optional<Sprite> sprite;
    if (AtlasPage::IsPage(f.bytes)) {
      // Packed: the asset's meta is its page's index. The key names the page's bytes, so
      // the sprites of one page share one texture.
      const auto crc = f.archive.EntryCrc(f.asset.path);
      // Joins archive name, path, CRC as eight hex digits and byte count, as in
      // "main:ui/page:0000beef:2048". A missing CRC is written as 00000000, which leaves the size
      // to tell versions apart.
      const std::string key = fmt::format("{}:{}:{:08x}:{}", f.archive.Name(), f.asset.path, crc.value_or(0),
                                          f.bytes.size());
      sprite = textures->LoadPackedSprite(f.bytes, f.meta, f.asset.name, key);
    } else {
      sprite = textures->LoadSpriteFromMemory(f.bytes, f.asset.name, f.meta);
    }
    return sprite ? std::make_shared<Sprite>(std::move(*sprite)) : nullptr;
  });
  decoders_.Register<AudioClip>("clip", [this](const BundleFile& f) {
    // Named like a clip from the resource folders: the last part of its path.
    const std::string& name = f.asset.name;
    // "sfx/jump" has its slash at 3, so the name starts at 4: "jump". Without a slash, npos + 1
    // wraps to 0 and the whole name is kept.
    std::string base = name.substr(name.find_last_of('/') + 1);
    return AudioClip::FromBytes(std::move(base), f.bytes, world_.GetSystem<AudioSystem>());
  });
}

// The closing slash lets a bundle's file name be appended directly.
std::string PlatformServices::BundleRoot() const { return FileUrlOf(app_.DataPath() / "Bundles") + "/"; }

std::shared_ptr<BundleFetch> PlatformServices::FetchBundle(const std::string& url) {
  auto fetch = std::make_shared<BundleFetch>(url);
  HttpOptions options;
  // File access is granted per request, only when the URL starts with "file:" in lower case. rfind
  // from position 0 tests just the start.
  options.allowFile = url.rfind("file:", 0) == 0;
  // No version is passed here, unlike in FetchBundleCached.
  fetch->Start(bundleHttp_.Get(url, options), std::nullopt);
  fetches_.push_back(fetch);
  return fetch;
}

std::shared_ptr<BundleFetch> PlatformServices::FetchBundleCached(const std::string& url, uint32_t version) {
  auto fetch = std::make_shared<BundleFetch>(url);
  if (auto bytes = cache_.Find(url, version)) {
    // Finishes inside this call, so a good copy is returned already complete and never enters
    // fetches_.
    fetch->FinishWithBytes(world_, std::move(*bytes), true);
    if (fetch->Error().empty()) return fetch;
    // A damaged copy: drop it and fetch anew.
    Log::Warning(fmt::format("download cache: stored copy of {} is damaged; fetching it again", url));
    cache_.Forget(url, version);
    // A new object is needed, as the old one already carries the error of the damaged copy.
    fetch = std::make_shared<BundleFetch>(url);
  }
  HttpOptions options;
  options.allowFile = url.rfind("file:", 0) == 0;
  fetch->Start(bundleHttp_.Get(url, options), version);
  fetches_.push_back(fetch);
  return fetch;
}

void PlatformServices::UnregisterSceneWhenIdle(std::string name) { scenesToUnregister_.push_back(std::move(name)); }

// Expired entries are cleared on each call, so the list does not grow with bundles long gone. Weak
// pointers leave the bundles' lifetime to their users.
void PlatformServices::TrackBundle(const std::shared_ptr<AssetBundle>& bundle) {
  std::erase_if(bundles_, [](const std::weak_ptr<AssetBundle>& w) { return w.expired(); });
  bundles_.push_back(bundle);
}

// Transfers are polled first, so that a fetch can use what arrived in this same call; deferred
// jobs run after the fetches have advanced.
void PlatformServices::Update() {
  http_.Poll();
  bundleHttp_.Poll();
  for (size_t i = 0; i < fetches_.size();) {
    // The copied pointer keeps the fetch alive through the erase. The index moves on only when
    // nothing was erased, so the next fetch is not skipped.
    auto fetch = fetches_[i];
    if (fetch->IsDisposed() || fetch->Advance(world_, cache_)) {
      fetches_.erase(fetches_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // Jobs may queue more jobs; those wait for the next frame.
  auto jobs = std::move(deferred_);
  // A moved-from vector has no promised content, so it is emptied before jobs can add to it.
  deferred_.clear();
  for (auto& job : jobs) job();
  // While a scene load is under way the names stay queued and are tried again at the next update.
  if (!scenesToUnregister_.empty() && !world_.Scenes().IsLoading()) {
    for (auto& name : scenesToUnregister_) world_.Scenes().UnregisterScene(name);
    scenesToUnregister_.clear();
  }
}

// Waits on one client only: the bundle client if it has active or pending transfers, else the
// ordinary one. Update then polls both.
void PlatformServices::WaitForTransfers(int timeoutMs) {
  if (bundleHttp_.ActiveCount() + bundleHttp_.PendingCount() > 0)
    bundleHttp_.Wait(timeoutMs);
  else
    http_.Wait(timeoutMs);
  Update();
}

// Passes the request one way, from app to world, and not again once the world has it. The call in
// EndFrame catches a quit asked for during the frame.
void PlatformServices::CheckQuit() {
  if (app_.QuitRequested() && !world_.QuitRequested()) world_.RequestQuit();
}

void PlatformServices::FrameStart() {
  Update();
  CheckQuit();
}

void PlatformServices::EndFrame() { CheckQuit(); }

}  // namespace dino
