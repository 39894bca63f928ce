#pragma once
// The device and network facilities of one world, installed in every world: HTTP (polled
// once a frame), settings, app info, reachability, links, analytics, review flow, host
// bridge, and the bundle fetches with their download cache. Reached through
// world.GetSystem<PlatformServices>().
//
// Folders: settings, analytics and the download cache live in the persistent folder
// (WorldOptions::persistentFolder, else the user's pref folder); bundles are fetched from
// DataPath()/Bundles.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/BundleDecoders.h"
#include "platform/assets/DownloadCache.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/object/WorldSystem.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppInfo.h"
#include "platform/services/HostBridge.h"
#include "platform/services/ReviewFlow.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/UrlOpener.h"

struct SDL_Renderer;

namespace dino {

class World;
class AssetBundle;
class BundleFetch;
class TextureLoader;

class PlatformServices : public WorldSystem {
 public:
  explicit PlatformServices(World& world);
  ~PlatformServices() override;

  HttpClient& Http() { return http_; }
  SettingsStore& Settings() { return *settings_; }
  AppInfo& App() { return app_; }
  Reachability& Network() { return reachability_; }
  UrlOpener& Links() { return links_; }
  Analytics& Events() { return *analytics_; }
  ReviewFlow& Review() { return review_; }
  HostBridge& Host() { return host_; }
  DownloadCache& Cache() { return cache_; }
  BundleDecoders& Decoders() { return decoders_; }

  // Sprites need the render device's renderer; the render system hands it over when it
  // starts (nullptr when it stops). Without one, sprite loads give nullptr and a warning.
  // Where sprites decoded from bundles get their textures (the render system sets it).
  void SetTextureSource(std::function<TextureLoader*()> source) { textureSource_ = std::move(source); }
  TextureLoader* Textures() { return textureSource_ ? textureSource_() : nullptr; }

  // "file://<data folder>/Bundles/", escaped.
  std::string BundleRoot() const;
  // A fetch of a bundle file (file:// or http(s)); done at a later frame, or at once for a
  // cached copy.
  std::shared_ptr<BundleFetch> FetchBundle(const std::string& url);
  // Through the download cache: a stored copy of the same URL and version is used without a
  // transfer; a new version is fetched and replaces it.
  std::shared_ptr<BundleFetch> FetchBundleCached(const std::string& url, uint32_t version);
  // Removes every cached copy; fetches in flight finish unharmed.
  void ClearCache() { cache_.Clear(); }

  // Runs `job` at the start of the next frame (asynchronous asset loads).
  void Defer(std::function<void()> job) { deferred_.push_back(std::move(job)); }
  // Scene text of an unloaded bundle is dropped once no scene load is under way.
  void UnregisterSceneWhenIdle(std::string name);
  void TrackBundle(const std::shared_ptr<AssetBundle>& bundle);

  // Polls transfers, completes fetches, runs deferred jobs. Tests without a frame loop may
  // call it directly.
  void Update();
  // Blocks up to `timeoutMs` for transfer activity, then updates. For headless tools and tests.
  void WaitForTransfers(int timeoutMs);

  void FrameStart() override;
  void EndFrame() override;

 private:
  void RegisterDecoders();
  void CheckQuit();

  World& world_;
  AppInfo app_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Analytics> analytics_;
  HttpClient http_;
  HttpClient bundleHttp_;  // bundles are larger than the text cap of ordinary requests
  Reachability reachability_;
  UrlOpener links_;
  ReviewFlow review_;
  HostBridge host_;
  DownloadCache cache_;
  BundleDecoders decoders_;
  std::function<TextureLoader*()> textureSource_;
  std::vector<std::shared_ptr<BundleFetch>> fetches_;  // in flight
  std::vector<std::weak_ptr<AssetBundle>> bundles_;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::string> scenesToUnregister_;
};

}  // namespace dino
