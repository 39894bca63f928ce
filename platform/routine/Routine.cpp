/*
 * Moves control between nested coroutines by returning the handle to run next. An awaited child
 * starts in its parent's place and gives control back when it ends, while the task's leaf follows
 * the innermost one.
 */
#include "platform/routine/Routine.h"

#include "platform/object/Log.h"
#include "platform/routine/RoutineTask.h"

namespace dino {

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  auto& childPromise = child.handle_.promise();
  childPromise.task = parent.promise().task;
  childPromise.continuation = parent;
  if (childPromise.task) childPromise.task->leaf = child.handle_;
  return child.handle_;  // run the child now, inside the parent's resume
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
  auto& promise = self.promise();
  RoutineTask* task = promise.task;
  // After a failure the parent is not resumed; the whole chain ends.
  if (promise.continuation && task && !task->failed) {
    task->leaf = promise.continuation;
    return promise.continuation;
  }
  if (task && !promise.continuation) task->finished = true;
  if (task && task->failed) task->finished = true;
  // Control returns to RoutineScheduler::Resume, which then kills the finished task.
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Exception("sequence '" + (task ? task->name : std::string()) + "' ended by exception: " + what);
  if (task) task->failed = true;
}

}  // namespace dino
