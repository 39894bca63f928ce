#include "platform/object/WorkerPool.h"

#include <algorithm>

namespace dino {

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
  for (auto& t : workers_) t.join();
}

void WorkerPool::Start() {
  workers_.reserve(static_cast<size_t>(threads_));
  for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { Work(); });
}

void WorkerPool::Drain(const Job& job) {
  int finished = 0;
  uint64_t ticket = ticket_.load();
  while ((ticket >> 32) == job.id && static_cast<int>(ticket & 0xffffffffu) < job.count) {
    if (!ticket_.compare_exchange_weak(ticket, ticket + 1)) continue;
    (*job.part)(static_cast<int>(ticket & 0xffffffffu));
    ++finished;
    ticket = ticket_.load();
  }
  if (finished == 0) return;
  std::lock_guard lock(mutex_);
  done_ += finished;
  if (done_ == job.count) finished_.notify_all();
}

void WorkerPool::Work() {
  uint32_t seen = 0;
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || current_.id != seen; });
      if (stopping_) return;
      job = current_;
      seen = job.id;
    }
    Drain(job);
  }
}

void WorkerPool::Run(int count, const std::function<void(int)>& part) {
  if (count <= 0) return;
  if (count == 1 || threads_ == 0) {
    for (int i = 0; i < count; ++i) part(i);
    return;
  }
  if (workers_.empty()) Start();
  Job job;
  {
    std::lock_guard lock(mutex_);
    job = {&part, count, current_.id + 1};
    current_ = job;
    done_ = 0;
    ticket_.store(static_cast<uint64_t>(job.id) << 32);
  }
  wake_.notify_all();
  Drain(job);
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return done_ == count; });
}

}  // namespace dino
