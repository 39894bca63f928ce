#include "platform/object/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace dino {
namespace {

// Many short jobs back to back: a worker that wakes late must never run a part of a job
// that has finished (its function is gone by then) nor miss or repeat one of the next.
TEST(WorkerPoolTest, EveryPartOfEveryJobRunsExactlyOnce) {
  for (int threads : {0, 1, 3}) {
    SCOPED_TRACE(threads);
    WorkerPool pool(threads);
    constexpr int kJobs = 2000;
    for (int job = 0; job < kJobs; ++job) {
      const int count = 1 + job % 9;
      std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
      pool.Run(count, [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1); });
      for (int i = 0; i < count; ++i) ASSERT_EQ(runs[static_cast<size_t>(i)].load(), 1) << "job " << job << " part " << i;
    }
  }
}

TEST(WorkerPoolTest, PartsRunOnSeveralThreadsAndNothingRunsForAnEmptyJob) {
  WorkerPool pool(3);
  int calls = 0;
  pool.Run(0, [&](int) { ++calls; });
  EXPECT_EQ(calls, 0);
  // Parts that wait for each other finish only if they run side by side.
  std::atomic<int> arrived{0};
  pool.Run(4, [&](int) {
    arrived.fetch_add(1);
    while (arrived.load() < 4) std::this_thread::yield();
  });
  EXPECT_EQ(arrived.load(), 4);
}

// A started job runs while the caller goes on; Wait finishes whatever nobody has begun, even
// after its pool has gone or with no threads at all.
TEST(WorkerPoolTest, StartedJobsRunInTheBackgroundAndFinishOnWait) {
  {
    WorkerPool pool(2);
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    auto job = pool.Start(2, [&](int) {
      while (!release.load()) std::this_thread::yield();
      ran.fetch_add(1);
    });
    // Both parts are held up on the workers (a part run here would never return).
    EXPECT_FALSE(job->Finished());
    EXPECT_EQ(ran.load(), 0);
    release = true;
    job->Wait();
    EXPECT_EQ(ran.load(), 2);
    EXPECT_TRUE(job->Finished());
  }
  for (int threads : {0, 2}) {
    SCOPED_TRACE(threads);
    std::vector<std::atomic<int>> runs(64);
    std::shared_ptr<WorkerJob> first, second;
    {
      WorkerPool pool(threads);
      first = pool.Start(32, [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1); });
      second = pool.Start(32, [&](int i) { runs[32 + static_cast<size_t>(i)].fetch_add(1); });
    }
    second->Wait();
    first->Wait();
    for (size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << "part " << i;
  }
}

}  // namespace
}  // namespace dino
