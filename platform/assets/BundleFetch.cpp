/*
 * Takes one bundle from a running transfer to an opened AssetBundle. Start hands over the request,
 * and repeated Advance calls poll it until it ends in FinishWithBytes or Fail, which both set
 * done_. FinishWithBytes can also be called directly with bytes already at hand.
 */
#include "platform/assets/BundleFetch.h"

#include "platform/assets/AssetBundle.h"
#include "platform/assets/BundleArchive.h"
#include "platform/assets/DownloadCache.h"
#include "platform/net/HttpRequest.h"
#include "platform/object/World.h"
#include "platform/services/PlatformServices.h"

namespace dino {

BundleFetch::~BundleFetch() {
  if (request_ && !request_->IsDone()) request_->Cancel();
}

void BundleFetch::Dispose() {
  disposed_ = true;
  if (request_ && !request_->IsDone()) request_->Cancel();
  request_.reset();
  bundle_.reset();
  // A fetch that had already finished keeps its earlier error text; an unfinished one becomes
  // done, so whoever waits on IsDone() is released.
  if (!done_) {
    done_ = true;
    error_ = "disposed";
  }
}

void BundleFetch::Start(std::shared_ptr<HttpRequest> request, std::optional<uint32_t> cacheVersion) {
  request_ = std::move(request);
  cacheVersion_ = cacheVersion;
}

bool BundleFetch::Advance(World& world, DownloadCache& cache) {
  if (done_) return true;
  if (!request_ || !request_->IsDone()) return false;
  // request_ is left empty, while the local keeps the request alive so that body can still be
  // stored after the bundle opens.
  auto request = std::move(request_);
  if (!request->Error().empty()) {
    Fail(url_ + ": " + request->Error());
    return true;
  }
  const std::string& body = request->Text();
  // The bytes are copied because opening consumes its vector and the cache needs body afterwards.
  FinishWithBytes(world, std::vector<uint8_t>(body.begin(), body.end()), false);
  // Only a bundle that opened is worth keeping.
  if (error_.empty() && cacheVersion_) cache.Store(url_, *cacheVersion_, body);
  return true;
}

void BundleFetch::FinishWithBytes(World& world, std::vector<uint8_t> bytes, bool fromCache) {
  fromCache_ = fromCache;
  auto archive = BundleArchive::FromBytes(std::move(bytes), url_);
  if (!archive) {
    Fail(url_ + ": not a valid bundle");
    return;
  }
  bundle_ = AssetBundle::Open(world, std::move(archive), url_);
  if (auto* services = world.GetSystem<PlatformServices>()) services->TrackBundle(bundle_);
  done_ = true;
  error_.clear();
}

void BundleFetch::Fail(std::string error) {
  // An empty error would read as success, so a failure without text gets one.
  error_ = error.empty() ? std::string("failed") : std::move(error);
  done_ = true;
}

}  // namespace dino
