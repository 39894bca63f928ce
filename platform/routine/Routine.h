/*
 * Connects co_await inside a Routine to the scheduler. The promise turns each awaited thing into
 * an awaiter: a wait suspends and records its kind and condition through SetWait, while a nested
 * Routine runs in its parent's place. The coroutines of a nested chain share one RoutineTask. A
 * Routine owns its coroutine frame until Release hands it over, and the new holder must then
 * destroy it.
 */
#pragma once
// Timed sequences as C++20 coroutines. A function returning Routine may co_await:
//   Seconds(s), RealSeconds(s), NextFrame(), PhysicsStep(), EndOfFrame(),
//   Until(pred), While(pred), another Routine (runs nested), or any operation with IsDone()
//   (by reference or through a std::shared_ptr).
// Write coroutines as member or free functions taking parameters by value; never as a
// capturing lambda.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace dino {

struct RoutineTask;

// Used in two ways: as what a task waits for, and in the scheduler as the phase being served,
// which is PhysicsStep, NextFrame or EndOfFrame.
enum class WaitKind { None, NextFrame, Seconds, RealSeconds, PhysicsStep, EndOfFrame, Until, While, Operation };

struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
};
struct RealSeconds {
  float seconds;
  explicit RealSeconds(float s) : seconds(s) {}
};
struct NextFrame {};
struct PhysicsStep {};
struct EndOfFrame {};
// Goes on once the predicate gives true, While once it gives false. The first call comes in a
// later frame than the one the wait began in.
struct Until {
  std::function<bool()> predicate;
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
};
struct While {
  std::function<bool()> predicate;
  explicit While(std::function<bool()> p) : predicate(std::move(p)) {}
};

template <class T>
concept Awaitable = requires(T& t) {
  { t.IsDone() } -> std::convertible_to<bool>;
};

// Records what a suspended sequence waits for; the scheduler decides when it is due.
void SetWait(RoutineTask* task, WaitKind kind, double amount, std::function<bool()> predicate);

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    RoutineTask* task;
    WaitKind kind;
    double amount;
    std::function<bool()> predicate;
    // Never ready, so even Seconds(0) suspends and goes on in the next frame at the earliest.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) { SetWait(task, kind, amount, std::move(predicate)); }
    void await_resume() const noexcept {}
  };

  struct NestedAwaiter;

  // Suspending at the end keeps the frame alive, so its promise can still be read and its owner
  // destroys it exactly once.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    // The parent waiting for this coroutine; empty for the root of a chain.
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    // Nothing of the body runs until task has been set by Start or by the parent's co_await,
    // because await_transform copies it into the awaiter.
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    WaitAwaiter await_transform(Seconds w) { return {task, WaitKind::Seconds, w.seconds, {}}; }
    WaitAwaiter await_transform(RealSeconds w) { return {task, WaitKind::RealSeconds, w.seconds, {}}; }
    WaitAwaiter await_transform(NextFrame) { return {task, WaitKind::NextFrame, 0, {}}; }
    WaitAwaiter await_transform(PhysicsStep) { return {task, WaitKind::PhysicsStep, 0, {}}; }
    WaitAwaiter await_transform(EndOfFrame) { return {task, WaitKind::EndOfFrame, 0, {}}; }
    WaitAwaiter await_transform(Until w) { return {task, WaitKind::Until, 0, std::move(w.predicate)}; }
    WaitAwaiter await_transform(While w) { return {task, WaitKind::While, 0, std::move(w.predicate)}; }
    NestedAwaiter await_transform(Routine&& child);
    template <Awaitable Op>
    WaitAwaiter await_transform(Op& op) {
      // Only a pointer is kept, so the operation must outlive the wait. The shared_ptr overload
      // holds a copy instead and counts null as done.
      return {task, WaitKind::Operation, 0, [p = &op] { return static_cast<bool>(p->IsDone()); }};
    }
    template <Awaitable Op>
    WaitAwaiter await_transform(const std::shared_ptr<Op>& op) {
      return {task, WaitKind::Operation, 0, [op] { return !op || static_cast<bool>(op->IsDone()); }};
    }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

struct Routine::NestedAwaiter {
  // Sits in the parent's frame during the co_await, so destroying the root frame destroys the
  // nested ones too.
  Routine child;
  // An empty or finished child is skipped and the parent goes straight on.
  bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return NestedAwaiter{std::move(child)};
}

// Identifies a started sequence; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
  // Start returns 0 for an empty Routine.
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace dino
