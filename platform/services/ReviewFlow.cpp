/*
 * Creates an operation for each step and hands it to the backend, or completes it with an error
 * when there is none.
 */
#include "platform/services/ReviewFlow.h"

#include "platform/object/Log.h"

namespace dino {

namespace {
constexpr const char* kUnavailable = "in-app review is not available on this platform";
}

std::shared_ptr<ReviewRequestOperation> ReviewFlow::RequestReviewFlow() {
  auto op = std::make_shared<ReviewRequestOperation>();
  if (backend_.request) {
    // The backend shares ownership of the operation and has to complete it, or a waiting caller
    // never sees IsDone().
    backend_.request(op);
  } else {
    Log::Info("review flow requested: not available on this platform");
    op->Complete(kUnavailable);
  }
  return op;
}

std::shared_ptr<ReviewLaunchOperation> ReviewFlow::LaunchReviewFlow(const ReviewInfo& info) {
  auto op = std::make_shared<ReviewLaunchOperation>();
  if (backend_.launch) {
    // The info is passed by reference, so a backend that works later must copy it.
    backend_.launch(info, op);
  } else {
    Log::Info("review flow launched: not available on this platform");
    op->Complete(kUnavailable);
  }
  return op;
}

}  // namespace dino
