#include "platform/object/WorkerPool.h"

#include <algorithm>

namespace dino {

void WorkerJob::Drain() {
  int finished = 0;
  for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
    part_(i);
    ++finished;
  }
  if (finished == 0) return;
  std::lock_guard lock(mutex_);
  done_ += finished;
  if (done_ == count_) finished_.notify_all();
}

void WorkerJob::Wait() {
  Drain();
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return done_ >= count_; });
}

bool WorkerJob::Finished() {
  std::lock_guard lock(mutex_);
  return done_ >= count_;
}

int WorkerPool::DefaultThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, 3);
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // A worker finishes the part it holds; parts not yet taken are left to the job's Wait.
  for (auto& t : workers_) t.join();
}

void WorkerPool::StartThreads() {
  workers_.reserve(static_cast<size_t>(threads_));
  for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { Work(); });
}

void WorkerPool::Work() {
  for (;;) {
    std::shared_ptr<WorkerJob> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = queue_.front();
    }
    job->Drain();
    // Nothing is left to take from it: the next job is the front one.
    std::lock_guard lock(mutex_);
    if (!queue_.empty() && queue_.front() == job) queue_.pop_front();
  }
}

std::shared_ptr<WorkerJob> WorkerPool::Start(int count, std::function<void(int)> part) {
  auto job = std::make_shared<WorkerJob>(std::max(count, 0), std::move(part));
  if (count <= 0 || threads_ == 0) return job;
  {
    std::lock_guard lock(mutex_);
    if (workers_.empty()) StartThreads();
    queue_.push_back(job);
  }
  wake_.notify_all();
  return job;
}

void WorkerPool::Run(int count, const std::function<void(int)>& part) {
  if (count <= 0) return;
  if (count == 1 || threads_ == 0) {
    for (int i = 0; i < count; ++i) part(i);
    return;
  }
  // The job lives on this stack frame's terms: it finishes before Run returns.
  Start(count, [&part](int i) { part(i); })->Wait();
}

}  // namespace dino
