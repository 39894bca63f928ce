/*
 * Provides shared timing and animation helpers: delayed calls, random repeaters, bounces, a drop
 * animation, random picks and gesture switching. Timed work runs either as coroutines on this
 * object or in the repeater list that Update walks, and StopAll ends both. Coroutines hold their
 * objects through Ref and test them after waits, because the objects may be destroyed meanwhile.
 * Both bounces share one debounce record.
 */
#include "core/MgrTool.h"

#include "core/GestureSwitch.h"
#include "platform/ui/UITweener.h"

namespace dino {

// The factor applies to the base scale, not to the previous step, so steps do not add up. The type
// stays outside the unnamed namespace because a member function of MgrTool takes it.
struct ScaleStep {
  float factor;
  float duration;
};

namespace {
// The longer bounce lasts 0.1 + 0.09 + 0.08 + 0.07 + 0.06 + 0.05 = 0.45 s, so without a delay it
// is over before the same object may bounce again.
constexpr double kBounceDebounce = 0.5;

// The elastic bounce of a pressed button, and its lighter twin.
constexpr ScaleStep kBounce[] = {{1.3f, 0.1f}, {0.9f, 0.09f}, {1.2f, 0.08f}, {1.0f, 0.07f}, {1.05f, 0.06f}, {1.0f, 0.05f}};
// Lasts 0.34 s. Like the other table it ends on factor 1.0, which brings the object back to its
// base scale.
constexpr ScaleStep kSoftBounce[] = {{1.1f, 0.1f}, {0.9f, 0.09f}, {1.05f, 0.08f}, {1.0f, 0.07f}};
}  // namespace

// A call still waiting is lost when StopAll runs.
void MgrTool::DelayCall(float delay, std::function<void()> action) {
  StartRoutine(WaitThenCall(delay, std::move(action)), "DelayCall");
}

Routine MgrTool::WaitThenCall(float delay, std::function<void()> action) {
  co_await Seconds(delay);
  if (action) action();
}

void MgrTool::CallAtEndOfFrame(std::function<void()> action) {
  StartRoutine(EndOfFrameCall(std::move(action)), "CallAtEndOfFrame");
}

Routine MgrTool::EndOfFrameCall(std::function<void()> action) {
  co_await EndOfFrame();
  if (action) action();
}

// With a range of 2 to 5, an interval of 3 and a head start of 1 give the first call after about 2
// s; later intervals start from zero.
void MgrTool::AddRepeater(RandomRepeater r) {
  Random& random = world().random();
  r.interval = random.Range(r.minInterval, r.maxInterval);
  // A random head start so repeaters added together do not fire together.
  r.elapsed = random.Range(0.0f, r.minInterval);
  repeaters_.push_back(std::move(r));
}

void MgrTool::AddRandomRepeater(GameObject* target, std::function<void()> action, float minInterval, float maxInterval) {
  RandomRepeater r;
  r.target = target;
  r.action = std::move(action);
  r.minInterval = minInterval;
  r.maxInterval = maxInterval;
  AddRepeater(std::move(r));
}

// This form passes the action the length of the interval that has just run out.
void MgrTool::AddRandomRepeater(GameObject* target, std::function<void(float)> valueAction, float minInterval,
                                float maxInterval) {
  RandomRepeater r;
  r.target = target;
  r.valueAction = std::move(valueAction);
  r.minInterval = minInterval;
  r.maxInterval = maxInterval;
  AddRepeater(std::move(r));
}

void MgrTool::Update() {
  if (repeaters_.empty()) return;
  float dt = world().time().deltaTime;
  // Index loop: a callback may add repeaters (they are visited from the next frame).
  size_t count = repeaters_.size();
  // The second bound covers a callback that empties the list, for example through StopAll.
  for (size_t i = 0; i < count && i < repeaters_.size();) {
    RandomRepeater& r = repeaters_[i];
    if (!r.target) {
      // The next repeater moves into slot i, so the index stays and only the count drops.
      repeaters_.erase(repeaters_.begin() + i);
      --count;
      continue;
    }
    if (r.elapsed > r.interval) {
      float passed = r.interval;
      // The actions are copied and the repeater is reset before either runs: a callback that adds
      // or clears repeaters can invalidate r, so r is not touched afterwards.
      auto action = r.action;
      auto valueAction = r.valueAction;
      r.interval = world().random().Range(r.minInterval, r.maxInterval);
      r.elapsed = 0;
      if (action) action();
      if (valueAction) valueAction(passed);
    } else {
      r.elapsed += dt;
    }
    ++i;
  }
}

// Also ends bounces and drops that are under way; an interrupted drop does not call its done
// action.
void MgrTool::StopAll() {
  repeaters_.clear();
  StopAllRoutines();
}

void MgrTool::PunchScale(GameObject* object, float duration, float factor) {
  if (!object) return;
  // The old tween is removed before the base scale is read, so it cannot keep changing the scale.
  // The base is whatever scale the object has at this moment.
  if (auto* existing = object->GetComponent<TweenScale>()) world().DestroyImmediateComponent(existing);
  glm::vec3 base = object->transform().localScale();
  TweenScale::Begin(object, duration, base * factor);
  Ref<GameObject> ref(object);
  // The way back starts after a fixed 0.1 s, whatever the duration.
  DelayCall(0.1f, [ref, base, duration] {
    if (ref) TweenScale::Begin(ref.Get(), duration, base);
  });
}

// Only the last bounced object is remembered, so pressing A, B and A again within 0.5 s passes.
// Callers reject null first, because it would match an empty record.
bool MgrTool::Debounced(GameObject* object) {
  return lastBounced_.Get() == object && world().time().time - lastBounceTime_ < kBounceDebounce;
}

void MgrTool::Bounce(GameObject* object, float delay) {
  if (!object || Debounced(object)) return;
  StartRoutine(BounceSteps(Ref<GameObject>(object), delay), "Bounce");
}

Routine MgrTool::BounceSteps(Ref<GameObject> object, float delay) {
  // Recorded before the delay, so the delay counts towards the 0.5 s.
  lastBounced_ = object;
  lastBounceTime_ = world().time().time;
  co_await Seconds(delay);
  if (!object) co_return;
  glm::vec3 base = object->transform().localScale();  // read after the delay
  co_await ScaleSteps(object, base, kBounce, std::size(kBounce));
}

// Each step a scale tween followed by a wait of its own duration.
Routine MgrTool::ScaleSteps(Ref<GameObject> object, glm::vec3 base, const ScaleStep* steps, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Tested before each step, since the object can disappear during the wait.
    if (!object) co_return;
    // A base scale of 2 goes to 2.6, then 1.8, and ends at 2 with the kBounce table.
    TweenScale::Begin(object.Get(), steps[i].duration, base * steps[i].factor);
    co_await Seconds(steps[i].duration);
  }
}

void MgrTool::SoftBounce(GameObject* object, float delay) {
  if (!object || Debounced(object)) return;
  StartRoutine(SoftBounceSteps(Ref<GameObject>(object), delay), "SoftBounce");
}

Routine MgrTool::SoftBounceSteps(Ref<GameObject> object, float delay) {
  lastBounced_ = object;
  lastBounceTime_ = world().time().time;
  // A scale change made during the delay is overwritten, since the steps multiply this earlier
  // value.
  glm::vec3 base = object->transform().localScale();  // read before the delay
  co_await Seconds(delay);
  // No test is needed after the delay: ScaleSteps checks the object before touching it.
  co_await ScaleSteps(object, base, kSoftBounce, std::size(kSoftBounce));
}

void MgrTool::DropInto(GameObject* parent, GameObject* object, GameObject* shaker, float height, float duration,
                       float delay, std::function<void()> done) {
  StartRoutine(DropSteps(Ref<GameObject>(parent), Ref<GameObject>(object), Ref<GameObject>(shaker), height, duration,
                         delay, std::move(done)),
               "DropInto");
}

Routine MgrTool::DropSteps(Ref<GameObject> parent, Ref<GameObject> object, Ref<GameObject> shaker, float height,
                           float duration, float delay, std::function<void()> done) {
  co_await Seconds(delay);
  if (!object) co_return;
  // A parent that vanished during the delay is treated like no parent.
  object->transform().SetParent(parent ? &parent->transform() : nullptr, true);
  TweenPosition::Begin(object.Get(), duration, glm::vec3(0, 0, 0));
  glm::vec3 rest = shaker ? shaker->transform().localPosition() : glm::vec3(0);
  if (shaker) MoveShakerBy(shaker.Get(), height, duration / 2, "easeOutQuad");
  // With a duration of 0.6 the shaker moves out for 0.3 s and back for 0.3 s, ending together with
  // the object's tween.
  co_await Seconds(duration / 2);
  // Back to where it rested rather than down by -height: the way up may still be a frame
  // short, and a relative move would leave the shaker a little lower after every drop.
  if (shaker) MoveShakerTo(shaker.Get(), rest, duration / 2, "easeInCubic");
  co_await Seconds(duration / 2);
  // Also called when the object was destroyed during the drop, but not when it was gone before the
  // drop began.
  if (done) done();
}

// The upper bound is exclusive: 0, 3 except 1 gives 0 or 2. The search first proves that another
// value exists, as the draw loop would otherwise never end. For 1, 2 except 1, or an empty range,
// it logs an error and returns min.
int MgrTool::RandomExcept(int min, int max, int except) {
  bool hasOther = false;
  for (int v = min; v < max && !hasOther; ++v) hasOther = v != except;
  if (!hasOther) {
    Log::Error("RandomExcept: no value from " + std::to_string(min) + " to " + std::to_string(max - 1) +
               " other than " + std::to_string(except));
    return min;
  }
  int v;
  do {
    v = world().random().Range(min, max);
  } while (v == except);
  return v;
}

// False does nothing; it does not switch gestures back on. EnableGestures treats its flag the same
// way.
void MgrTool::DisableGestures(bool flag) {
  if (flag) SetGesturesEnabled(world(), false);
}

void MgrTool::EnableGestures(bool flag) {
  if (flag) SetGesturesEnabled(world(), true);
}

}  // namespace dino
