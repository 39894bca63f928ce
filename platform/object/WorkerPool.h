#pragma once
// A few threads for CPU work that splits into independent parts (the bands of an atlas page).
// Run hands out the parts to the workers and to the calling thread and returns when every
// part has finished. Start does the same in the background: the caller goes on and waits for
// the job when it needs the result (the caller then takes the parts nobody has begun). Parts
// must not touch the world; they write only what they are given. Threads start at the first
// job handed to them (Run does a one-part job on the caller) and end with the pool.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace dino {

// One job's parts and how far they have got. Holds the part function, so a job may outlive
// the pool that started it: waiting for it then runs whatever is left on the waiting thread.
class WorkerJob {
 public:
  WorkerJob(int count, std::function<void(int)> part) : part_(std::move(part)), count_(count) {}
  WorkerJob(const WorkerJob&) = delete;
  WorkerJob& operator=(const WorkerJob&) = delete;

  // Runs the parts nobody has taken, then returns once every part has finished.
  void Wait();
  bool Finished();

 private:
  friend class WorkerPool;
  // Takes parts until none is left to take.
  void Drain();

  std::function<void(int)> part_;
  const int count_;
  std::atomic<int> next_{0};
  std::mutex mutex_;
  std::condition_variable finished_;
  int done_ = 0;  // under mutex_
};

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
  // The same, begun on the workers; the job's Wait finishes it. With no threads nothing runs
  // until then. Jobs started one after another are worked on in that order.
  std::shared_ptr<WorkerJob> Start(int count, std::function<void(int)> part);

 private:
  void StartThreads();
  void Work();

  int threads_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;                         // under mutex_
  std::deque<std::shared_ptr<WorkerJob>> queue_;  // jobs with parts left to take, under mutex_
};

}  // namespace dino
