/*
 * Runs GET requests as curl easy handles on one multi handle. Get() queues a request; Poll() fills
 * the free slots, lets curl move data, and has Complete() judge each finished transfer before
 * Detach() frees its handle. Curl holds raw pointers to the request and its buffers, so a request
 * must live until it is detached, which the reference in active_ ensures. Cancelled requests are
 * done at once but keep their place until the next sweep by DropCancelled().
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "platform/object/Log.h"

namespace dino {

namespace {

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }
CURL* Easy(void* e) { return static_cast<CURL*>(e); }

// File transfers have no HTTP status, so Complete() needs the scheme to let their 0 pass.
bool IsFileScheme(CURL* easy) {
  char* scheme = nullptr;
  if (curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme) != CURLE_OK || !scheme) return false;
  return curl_strequal(scheme, "file") != 0;
}

}  // namespace

HttpClient::HttpClient(HttpClientConfig config) : config_(std::move(config)) {}

bool HttpClient::Open() {
  // libcurl (and the TLS library under it) is set up at the first request: most runs of
  // the game never make one.
  if (opened_) return multi_ != nullptr;
  // Set before the attempt, so a failed setup is not tried again: later calls return false at
  // once.
  opened_ = true;
  curl_global_init(CURL_GLOBAL_DEFAULT);  // reference-counted by libcurl
  multi_ = curl_multi_init();
  if (!multi_) Log::Error("HTTP client: curl_multi_init failed");
  return multi_ != nullptr;
}

// Callers may hold requests longer than the client lives, so unfinished ones get an error instead
// of waiting forever. Easy handles leave the multi handle before it is cleaned up, and curl's
// global state goes last.
HttpClient::~HttpClient() {
  for (auto& request : active_) {
    Detach(*request);
    if (!request->IsDone()) request->Finish("HTTP client closed");
  }
  for (auto& request : pending_)
    if (!request->IsDone()) request->Finish("HTTP client closed");
  if (multi_) curl_multi_cleanup(Multi(multi_));
  if (opened_) curl_global_cleanup();
}

// Returns a request even on failure; it is then already done and carries the error.
std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpOptions options) {
  auto request = std::make_shared<HttpRequest>(url, options);
  request->sequence_ = nextSequence_++;
  if (url.empty() || !Open()) {
    request->Finish(url.empty() ? "empty URL" : "HTTP client unavailable");
    return request;
  }
  // High priority goes ahead of every queued normal request, behind earlier high ones.
  auto at = pending_.end();
  if (options.priority == HttpPriority::High)
    at = std::find_if(pending_.begin(), pending_.end(), [](const auto& r) {
      return r->options_.priority != HttpPriority::High;
    });
  // With high A and normal B queued, a new high C lands between them.
  pending_.insert(at, request);
  return request;
}

void HttpClient::Poll() {
  if (!multi_) return;
  DropCancelled();
  StartQueued();
  if (active_.empty()) return;

  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(active_.begin(), active_.end(),
                           [&](const auto& r) { return r->easy_ == msg->easy_handle; });
    if (it == active_.end()) continue;
    // Keeps the request alive once it leaves active_, even if the caller has dropped theirs.
    std::shared_ptr<HttpRequest> request = *it;
    active_.erase(it);
    // Must come before Detach(): it still queries the easy handle, and msg may not be read after
    // the handle is removed.
    Complete(*request, msg->data.result);
    Detach(*request);
  }
  // Free slots go to the queue straight away rather than a frame later.
  StartQueued();
}

// Queued requests start first so that there is something to wait for; with nothing active there is
// no sleep.
void HttpClient::Wait(int timeoutMs) {
  if (!multi_) return;
  StartQueued();
  if (!active_.empty()) curl_multi_poll(Multi(multi_), nullptr, 0, timeoutMs, nullptr);
  Poll();
}

// Cancel() has already finished these requests, so they skip Complete() and only give up their
// place and any curl handle.
void HttpClient::DropCancelled() {
  std::erase_if(pending_, [](const auto& r) { return r->cancelled_; });
  std::erase_if(active_, [this](const auto& r) {
    if (!r->cancelled_) return false;
    Detach(*r);
    return true;
  });
}

void HttpClient::StartQueued() {
  DropCancelled();
  // A limit below 1 counts as 1, so the queue cannot stall. A request that fails to start takes no
  // slot and the loop moves on.
  while (!pending_.empty() && int(active_.size()) < std::max(1, config_.maxConcurrent)) {
    std::shared_ptr<HttpRequest> request = pending_.front();
    pending_.pop_front();
    if (Start(request)) active_.push_back(std::move(request));
  }
}

size_t HttpClient::WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<HttpRequest*>(user);
  size_t bytes = size * count;
  // The cap covers the whole body: with a cap of 100 and 90 bytes stored, a piece of 20 is refused
  // entirely.
  if (request->body_.size() + bytes > request->bodyCap_) {
    request->overCap_ = true;
    return 0;  // aborts the transfer
  }
  request->body_.append(data, bytes);
  return bytes;
}

bool HttpClient::Start(const std::shared_ptr<HttpRequest>& request) {
  CURL* easy = curl_easy_init();
  if (!easy) {
    request->Finish("curl_easy_init failed");
    return false;
  }
  HttpRequest& r = *request;
  r.easy_ = easy;
  // Fixed at the start, so a later SetConfig() does not change the cap of a running transfer.
  r.bodyCap_ = r.options_.kind == HttpKind::Picture ? config_.maxPictureBytes : config_.maxTextBytes;

  curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &r);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.errorBuffer_);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, config_.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, config_.totalTimeoutMs);
  // A declared length over the cap fails before any byte is stored.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r.bodyCap_));
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, config_.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, r.options_.allowFile ? "http,https,file" : "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!config_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, config_.caFile.c_str());

  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    // The multi handle never took it, so it is freed here; clearing easy_ keeps the request's
    // destructor from freeing it again.
    curl_easy_cleanup(easy);
    r.easy_ = nullptr;
    r.Finish("cannot start transfer");
    return false;
  }
  return true;
}

void HttpClient::Complete(HttpRequest& r, int curlCode) {
  CURL* easy = Easy(r.easy_);
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status_);
  std::string error;
  // Tested first because curl reports the abort from WriteBody as a mere write error, which would
  // hide the reason.
  if (r.overCap_ || curlCode == CURLE_FILESIZE_EXCEEDED) {
    error = fmt::format("response body larger than {} bytes", r.bodyCap_);
  } else if (curlCode != CURLE_OK) {
    const char* detail = r.errorBuffer_[0] ? r.errorBuffer_ : curl_easy_strerror(CURLcode(curlCode));
    error = fmt::format("request failed: {}", detail);
  } else if (!IsFileScheme(easy) && (r.status_ < 200 || r.status_ > 299)) {
    error = fmt::format("HTTP status {}", r.status_);
  }

  if (error.empty() && r.options_.kind == HttpKind::Picture) {
    PictureDecoder decoder(config_.maxPictureSide);
    std::string decodeError;
    r.picture_ = decoder.Decode(
        std::span(reinterpret_cast<const uint8_t*>(r.body_.data()), r.body_.size()), decodeError);
    if (!r.picture_) error = fmt::format("picture rejected: {}", decodeError);
    else std::string().swap(r.body_);  // the surface holds the pixels now
  }
  // Drops the part that came before the cap, and swapping also releases its memory. Other failures
  // keep their body, so the page sent with a 404 can still be read through Text().
  if (r.overCap_) std::string().swap(r.body_);
  if (!error.empty()) Log::Warning(fmt::format("HTTP GET {} failed: {}", r.url_, error));
  r.Finish(std::move(error));
}

// Does nothing without a handle. The handle is removed from the multi handle before it is freed,
// the order curl requires.
void HttpClient::Detach(HttpRequest& r) {
  if (!r.easy_) return;
  curl_multi_remove_handle(Multi(multi_), Easy(r.easy_));
  curl_easy_cleanup(Easy(r.easy_));
  r.easy_ = nullptr;
}

}  // namespace dino
