#pragma once
// The store's in-app review: request a flow, then launch it with the information the request
// returned. The desktop has no review facility, so requests complete with an error; a
// backend can be installed where one exists (or by tests).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/PlatformOperation.h"

namespace dino {

struct ReviewInfo {
  std::string token;  // opaque, from the review facility
};

class ReviewRequestOperation : public PlatformOperation {
 public:
  const std::optional<ReviewInfo>& Info() const { return info_; }
  void SetInfo(ReviewInfo info) { info_ = std::move(info); }

 private:
  std::optional<ReviewInfo> info_;
};

class ReviewLaunchOperation : public PlatformOperation {
 public:
  // Whether the facility reports that the flow ran (it never says whether a review was left).
  bool Succeeded() const { return succeeded_; }
  void SetSucceeded(bool value) { succeeded_ = value; }

 private:
  bool succeeded_ = false;
};

class ReviewFlow {
 public:
  struct Backend {
    std::function<void(std::shared_ptr<ReviewRequestOperation>)> request;
    std::function<void(const ReviewInfo&, std::shared_ptr<ReviewLaunchOperation>)> launch;
  };

  ReviewFlow() = default;

  std::shared_ptr<ReviewRequestOperation> RequestReviewFlow();
  std::shared_ptr<ReviewLaunchOperation> LaunchReviewFlow(const ReviewInfo& info);

  void SetBackend(Backend backend) { backend_ = std::move(backend); }

 private:
  Backend backend_;
};

}  // namespace dino
