#include "platform/net/HttpRequest.h"

#include <curl/curl.h>

namespace dino {

HttpRequest::~HttpRequest() {
  // The client detaches active transfers before it lets go of them; this only frees a handle
  // whose client is already gone.
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

void HttpRequest::Cancel() {
  if (done_) return;
  cancelled_ = true;
  Finish("cancelled");
}

void HttpRequest::Finish(std::string error) {
  error_ = std::move(error);
  done_ = true;
}

}  // namespace dino
