#pragma once
// One bundle fetch: a transfer through the HTTP client (file:// for the packaged bundles,
// http(s) for downloads), optionally through the download cache, then the bundle opened.
// Made by PlatformServices, which advances it once a frame; timed sequences wait on IsDone().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dino {

class AssetBundle;
class DownloadCache;
class HttpRequest;
class World;

class BundleFetch {
 public:
  explicit BundleFetch(std::string url) : url_(std::move(url)) {}
  ~BundleFetch();
  BundleFetch(const BundleFetch&) = delete;
  BundleFetch& operator=(const BundleFetch&) = delete;

  bool IsDone() const { return done_; }
  // Empty only when the bundle arrived and opened.
  const std::string& Error() const { return error_; }
  // The opened bundle; nullptr until done, after a failure and after Dispose.
  std::shared_ptr<AssetBundle> Bundle() const { return bundle_; }
  // Stops a running transfer and lets go of the bundle (a bundle taken stays loaded).
  void Dispose();
  bool IsDisposed() const { return disposed_; }

  const std::string& Url() const { return url_; }
  bool FromCache() const { return fromCache_; }

  // Called by PlatformServices.
  void Start(std::shared_ptr<HttpRequest> request, std::optional<uint32_t> cacheVersion);
  // True once done (now or before).
  bool Advance(World& world, DownloadCache& cache);
  void FinishWithBytes(World& world, std::vector<uint8_t> bytes, bool fromCache);
  void Fail(std::string error);

 private:
  std::string url_;
  std::shared_ptr<HttpRequest> request_;
  std::optional<uint32_t> cacheVersion_;
  bool done_ = false;
  bool disposed_ = false;
  bool fromCache_ = false;
  std::string error_;
  std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace dino
