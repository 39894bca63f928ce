#pragma once
// An asynchronous platform call that completes later (or at once on the desktop). Timed
// sequences wait on IsDone().
#include <string>

namespace dino {

class PlatformOperation {
 public:
  virtual ~PlatformOperation() = default;

  bool IsDone() const { return done_; }
  // Empty on success.
  const std::string& Error() const { return error_; }

  void Complete(std::string error = {}) {
    error_ = std::move(error);
    done_ = true;
  }

 private:
  bool done_ = false;
  std::string error_;
};

}  // namespace dino
