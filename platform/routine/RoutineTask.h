#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace dino {

class Behaviour;

// One started sequence: its root coroutine, the innermost one running, and what it waits for.
struct RoutineTask {
  uint64_t id = 0;
  std::string name;
  Behaviour* owner = nullptr;  // valid while the task lives: the world ends tasks before their owner goes
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  WaitKind wait = WaitKind::None;
  double waitUntil = 0;       // seconds deadline (scaled or real)
  int64_t waitFrame = 0;      // frame after which a frame wait may resume
  uint64_t waitStep = 0;      // physics step after which a step wait may resume
  std::function<bool()> predicate;
  bool running = false;
  bool finished = false;
  bool cancelled = false;
  bool failed = false;
};

}  // namespace dino
