#pragma once
// A few threads for CPU work that splits into independent parts (the bands of an atlas page).
// One job at a time: Run hands out the parts to the workers and to the calling thread and
// returns when every part has finished. Parts must not touch the world; they write only what
// they are given. Threads start at the first job with more than one part and end with the pool.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dino {

class WorkerPool {
 public:
  // Threads besides the caller; by default one per spare core, at most three.
  static int DefaultThreads();

  explicit WorkerPool(int threads = DefaultThreads()) : threads_(threads < 0 ? 0 : threads) {}
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Threads() const { return threads_; }

  // Calls part(i) once for every i in 0..count-1, in any order and on any of the threads.
  void Run(int count, const std::function<void(int)>& part);

 private:
  struct Job {
    const std::function<void(int)>* part = nullptr;
    int count = 0;
    uint32_t id = 0;
  };
  void Start();
  void Work();
  // Takes parts of `job` while it is the current one and parts are left.
  void Drain(const Job& job);

  int threads_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  bool stopping_ = false;
  Job current_;   // under mutex_
  int done_ = 0;  // parts of the current job finished, under mutex_
  // The current job's id (high half) and its next part (low half): a part is taken only
  // while its job is current, so a worker that wakes late never runs a finished job's part.
  std::atomic<uint64_t> ticket_{0};
};

}  // namespace dino
