/*
 * Keeps named sequences for their owners and resumes them in three phases: physics, frame and end
 * of frame. Each task sits in tasks_ behind a unique_ptr, so the raw pointers in byId_ stay good
 * when the vector grows. A sequence can be stopped or queried by handle, or by owner and name.
 */
#pragma once
// Runs the world's timed sequences at their frame phases.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/object/Time.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineTask.h"

namespace dino {

class Behaviour;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();

  RoutineHandle Start(Behaviour* owner, Routine routine, std::string name);
  void Stop(RoutineHandle handle);
  void Stop(const Behaviour* owner, const std::string& name);
  void StopAll(const Behaviour* owner);
  bool IsRunning(RoutineHandle handle) const;
  bool IsRunning(const Behaviour* owner, const std::string& name) const;
  bool HasAny(const Behaviour* owner) const;
  // Counts the id map, not tasks_.
  size_t Count() const { return byId_.size(); }

  void ResumePhysicsWaits();
  void ResumeFrameWaits();
  void ResumeEndOfFrameWaits();
  void BeginFrame() { endOfFramePassed_ = false; }
  // Frees every sequence without resuming it (world teardown).
  void Clear();

  void SetWait(RoutineTask& task, WaitKind kind, double amount, std::function<bool()> predicate);

 private:
  bool IsDue(RoutineTask& task, WaitKind phase);
  void Resume(RoutineTask& task);
  void Kill(RoutineTask& task);
  void ResumeDue(WaitKind phase);
  void Compact();

  // Held by reference, so the Time must outlive the scheduler.
  const Time& time_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::unordered_map<uint64_t, RoutineTask*> byId_;
  std::unordered_map<const Behaviour*, int> perOwner_;
  // Starts at 1; a default RoutineTask has id 0.
  uint64_t nextId_ = 1;
  int iterating_ = 0;
  bool endOfFramePassed_ = false;
};

}  // namespace dino
