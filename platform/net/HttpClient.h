#pragma once
// Asynchronous GET client over the libcurl multi interface. Nothing blocks: Poll(), called
// once a frame on the main thread, starts queued transfers (high priority first), advances
// running ones and completes finished ones. TLS is always verified; only http and https are
// followed, file:// only for requests that ask for it.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "platform/net/PictureDecoder.h"

namespace dino {

struct HttpClientConfig {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  size_t maxTextBytes = 256 * 1024;
  size_t maxPictureBytes = 4 * 1024 * 1024;
  int maxPictureSide = 4096;
  int maxConcurrent = 4;
  long maxRedirects = 5;
  std::string caFile;  // empty: the system's certificate store
};

class HttpClient {
 public:
  explicit HttpClient(HttpClientConfig config = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  [[nodiscard]] std::shared_ptr<HttpRequest> Get(const std::string& url, HttpOptions options = {});

  // Non-blocking; call once a frame.
  void Poll();
  // Blocks up to `timeoutMs` for socket activity, then polls. For headless tools and tests.
  void Wait(int timeoutMs);

  size_t PendingCount() const { return pending_.size(); }
  size_t ActiveCount() const { return active_.size(); }

  const HttpClientConfig& Config() const { return config_; }
  void SetConfig(const HttpClientConfig& config) { config_ = config; }

 private:
  // Sets up libcurl once; false when it could not be.
  bool Open();
  static size_t WriteBody(char* data, size_t size, size_t count, void* user);
  void StartQueued();
  bool Start(const std::shared_ptr<HttpRequest>& request);
  void Complete(HttpRequest& request, int curlCode);
  void Detach(HttpRequest& request);
  void DropCancelled();

  HttpClientConfig config_;
  void* multi_ = nullptr;
  bool opened_ = false;
  uint64_t nextSequence_ = 1;
  std::deque<std::shared_ptr<HttpRequest>> pending_;
  std::vector<std::shared_ptr<HttpRequest>> active_;
};

}  // namespace dino
