#pragma once
// The newest live instance of a kind, for the process-wide "current" lookups (world, log).
// Instances enter when they are made and leave when they go, in any order: a lookup never
// returns one that has gone, however the lifetimes overlap.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace dino {

template <class T>
class NewestLive {
 public:
  void Enter(T* item) {
    std::lock_guard lock(mutex_);
    live_.push_back(item);
    newest_.store(item);
  }
  void Leave(T* item) {
    std::lock_guard lock(mutex_);
    if (auto it = std::find(live_.rbegin(), live_.rend(), item); it != live_.rend()) live_.erase(std::next(it).base());
    newest_.store(live_.empty() ? nullptr : live_.back());
  }
  T* Get() const { return newest_.load(); }

 private:
  std::mutex mutex_;
  std::vector<T*> live_;  // in the order they were made
  std::atomic<T*> newest_{nullptr};
};

}  // namespace dino
