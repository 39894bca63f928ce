/*
 * Keeps the started sequences and resumes each when its wait is over. Start runs one up to its
 * first wait, SetWait notes what it waits for, and the pass for each phase asks IsDue and resumes
 * what is ready. Kill destroys the coroutine and empties root, which marks the entry as dead. Dead
 * entries leave tasks_ only while iterating_ is 0, so no loop loses elements under its index.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/object/Log.h"

namespace dino {

namespace {
thread_local RoutineScheduler* g_resuming = nullptr;  // the scheduler whose task is running
}

void SetWait(RoutineTask* task, WaitKind kind, double amount, std::function<bool()> predicate) {
  if (!task || !g_resuming) return;
  g_resuming->SetWait(*task, kind, amount, std::move(predicate));
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  // Destructors of the locals may call Stop; the raised count keeps Kill from compacting tasks_
  // during this loop.
  ++iterating_;
  for (auto& t : tasks_)
    if (t && t->root) {
      t->running = false;
      t->root.destroy();
      t->root = {};
    }
  --iterating_;
  tasks_.clear();
  byId_.clear();
  perOwner_.clear();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine, std::string name) {
  if (!routine.valid()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->name = std::move(name);
  task->owner = owner;
  task->root = routine.Release();
  task->root.promise().task = task.get();
  task->leaf = task->root;
  RoutineTask* raw = task.get();
  tasks_.push_back(std::move(task));
  byId_[raw->id] = raw;
  ++perOwner_[owner];
  // Taken before Resume, because a sequence that ends without waiting is killed in there and raw
  // may then be dangling.
  RoutineHandle handle{raw->id};
  Resume(*raw);  // runs up to the first wait, inside the caller
  return handle;
}

void RoutineScheduler::SetWait(RoutineTask& task, WaitKind kind, double amount, std::function<bool()> predicate) {
  task.wait = kind;
  task.predicate = std::move(predicate);
  // IsDue asks for a later frame or step than these, so a wait never ends in the frame or step it
  // began in, except for EndOfFrame.
  task.waitFrame = time_.frameCount;
  task.waitStep = time_.physicsStepCount;
  switch (kind) {
    case WaitKind::Seconds: task.waitUntil = time_.time + amount; break;
    case WaitKind::RealSeconds: task.waitUntil = time_.realtimeSinceStartup + amount; break;
    // Once the end-of-frame pass has begun, the wait moves on: in frame 10 it is set to 11, before
    // the pass to 10, so it can still end in the same frame.
    case WaitKind::EndOfFrame: task.waitFrame = endOfFramePassed_ ? time_.frameCount + 1 : time_.frameCount; break;
    default: break;
  }
}

bool RoutineScheduler::IsDue(RoutineTask& t, WaitKind phase) {
  // Absorbs rounding in added-up times: a target of 0.5 counts as reached at 0.4999995.
  constexpr double kEpsilon = 1e-6;
  bool laterFrame = time_.frameCount > t.waitFrame;
  try {
    switch (t.wait) {
      case WaitKind::PhysicsStep: return phase == WaitKind::PhysicsStep && time_.physicsStepCount > t.waitStep;
      case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame && time_.frameCount >= t.waitFrame;
      case WaitKind::None: return false;
      default: break;
    }
    // The remaining kinds are tested only in the frame pass. Seconds(0.1) begun at time 2.0 in
    // frame 5 is not due in frame 6 at 2.05, but is in frame 7 at 2.1.
    if (phase != WaitKind::NextFrame || !laterFrame) return false;
    switch (t.wait) {
      case WaitKind::NextFrame: return true;
      case WaitKind::Seconds: return time_.time + kEpsilon >= t.waitUntil;
      case WaitKind::RealSeconds: return time_.realtimeSinceStartup + kEpsilon >= t.waitUntil;
      case WaitKind::Until:
      case WaitKind::Operation: return !t.predicate || t.predicate();
      case WaitKind::While: return !t.predicate || !t.predicate();
      default: return false;
    }
  } catch (const std::exception& e) {
    Log::Exception("sequence '" + t.name + "' wait condition threw: " + e.what());
    // ResumeDue sees this flag and kills the task.
    t.failed = true;
    return false;
  }
}

void RoutineScheduler::Resume(RoutineTask& task) {
  if (!task.root || task.running) return;
  // A running sequence may start another, which resumes inside this call, so the outer value is
  // put back afterwards.
  RoutineScheduler* outer = g_resuming;
  g_resuming = this;
  task.running = true;
  task.wait = WaitKind::None;
  // Continues the innermost coroutine; its parents stay suspended at their co_await.
  task.leaf.resume();
  task.running = false;
  g_resuming = outer;
  if (task.finished || task.cancelled || task.failed) Kill(task);
}

void RoutineScheduler::Kill(RoutineTask& task) {
  if (!task.root) return;
  if (task.running) {
    task.cancelled = true;  // freed once it has suspended
    return;
  }
  auto root = task.root;
  // Root and the lookups are cleared before destroy, so a Stop from a local's destructor finds
  // nothing left to kill. The task may be freed by the time Kill returns, and callers must not
  // touch it then.
  task.root = {};
  task.finished = true;
  byId_.erase(task.id);
  if (auto it = perOwner_.find(task.owner); it != perOwner_.end() && --it->second <= 0) perOwner_.erase(it);
  root.destroy();  // runs the locals' destructors, nested sequences included
  if (!iterating_) Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = byId_.find(handle.id);
  if (it != byId_.end()) Kill(*it->second);
}

void RoutineScheduler::Stop(const Behaviour* owner, const std::string& name) {
  if (!HasAny(owner)) return;
  ++iterating_;
  // Goes by index and reads the size anew, since destructors run by Kill may start sequences and
  // make the vector grow.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask* t = tasks_[i].get();
    if (t->root && t->owner == owner && t->name == name) Kill(*t);
  }
  --iterating_;
  if (!iterating_) Compact();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  if (!HasAny(owner)) return;
  ++iterating_;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask* t = tasks_[i].get();
    if (t->root && t->owner == owner) Kill(*t);
  }
  --iterating_;
  if (!iterating_) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = byId_.find(handle.id);
  // A cancelled task reads as stopped at once, though its frame lives until it suspends.
  return it != byId_.end() && !it->second->cancelled;
}

bool RoutineScheduler::IsRunning(const Behaviour* owner, const std::string& name) const {
  if (!HasAny(owner)) return false;
  for (auto& t : tasks_)
    if (t->root && !t->cancelled && t->owner == owner && t->name == name) return true;
  return false;
}

bool RoutineScheduler::HasAny(const Behaviour* owner) const { return perOwner_.count(owner) != 0; }

void RoutineScheduler::ResumeDue(WaitKind phase) {
  ++iterating_;
  size_t count = tasks_.size();  // sequences started meanwhile wait for the next round
  for (size_t i = 0; i < count; ++i) {
    RoutineTask* t = tasks_[i].get();
    if (!t->root || t->running) continue;
    if (IsDue(*t, phase))
      Resume(*t);
    else if (t->failed)
      Kill(*t);
  }
  --iterating_;
  if (!iterating_) Compact();
}

void RoutineScheduler::ResumePhysicsWaits() { ResumeDue(WaitKind::PhysicsStep); }
void RoutineScheduler::ResumeFrameWaits() { ResumeDue(WaitKind::NextFrame); }
void RoutineScheduler::ResumeEndOfFrameWaits() {
  // Set before the pass, so a sequence that waits for the end of frame again during it gets the
  // next frame.
  endOfFramePassed_ = true;
  ResumeDue(WaitKind::EndOfFrame);
}

void RoutineScheduler::Compact() {
  // The survivors keep their order, so sequences are resumed in the order they were started.
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return !t->root; });
}

}  // namespace dino
