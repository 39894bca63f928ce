#pragma once
// One GET transfer handed out by HttpClient. The client fills it in during Poll() on the
// main thread; callers check IsDone() once a frame (a timed sequence can wait on it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Picture.h"

namespace dino {

enum class HttpPriority { Normal, High };
enum class HttpKind { Text, Picture };

struct HttpOptions {
  HttpPriority priority = HttpPriority::Normal;
  HttpKind kind = HttpKind::Text;
  // Only for our own packaged bundles: lets this request (not its redirects) read file:// URLs.
  bool allowFile = false;
};

class HttpRequest {
 public:
  HttpRequest(std::string url, HttpOptions options) : url_(std::move(url)), options_(options) {}
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool IsDone() const { return done_; }
  // Empty only after a successful (2xx, or a local file) transfer.
  const std::string& Error() const { return error_; }
  // The body; empty until done (a picture request drops it once decoded).
  const std::string& Text() const { return body_; }
  // The decoded picture of a successful picture request, else nullptr.
  std::shared_ptr<dino::Picture> Picture() const { return picture_; }
  // HTTP status code (0 when no response arrived or for local files).
  long Status() const { return status_; }
  const std::string& Url() const { return url_; }
  const HttpOptions& Options() const { return options_; }

  // Stops the transfer; the request is done at once with the error "cancelled".
  void Cancel();

 private:
  friend class HttpClient;
  void Finish(std::string error);

  std::string url_;
  HttpOptions options_;
  bool done_ = false;
  bool cancelled_ = false;
  std::string error_;
  std::string body_;
  std::shared_ptr<dino::Picture> picture_;
  long status_ = 0;
  uint64_t sequence_ = 0;

  // Transfer state, owned by the client while the request is active.
  void* easy_ = nullptr;
  size_t bodyCap_ = 0;
  bool overCap_ = false;
  char errorBuffer_[256] = {};
};

}  // namespace dino
