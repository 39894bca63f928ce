/*
 * Runs a tween as a factor between 0 and 1 that Update moves each frame by the time passed over
 * the duration, in the direction given by the sign of amountPerDelta_. Sample clamps the factor,
 * sends it through the easing curve and hands the result to the OnUpdate of the concrete kind,
 * which blends from and to and writes the value to the object. Arm sets the moment the delay ends,
 * and Update does nothing before it. The Begin functions go through BeginTween, which reads
 * CurrentValue as the from value before it resets and plays the tween.
 */
#include "platform/ui/UITweener.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Tintable.h"
#include "platform/object/World.h"
#include "platform/tween/Ease.h"

namespace dino {

// The toolkit's curves are the tween package's sine and bounce eases.
float ApplyTweenMethod(TweenMethod method, float t) {
  switch (method) {
    case TweenMethod::Linear: return t;
    case TweenMethod::EaseIn: return Ease(EaseType::easeInSine, t);
    case TweenMethod::EaseOut: return Ease(EaseType::easeOutSine, t);
    case TweenMethod::EaseInOut: return Ease(EaseType::easeInOutSine, t);
    case TweenMethod::BounceIn: return Ease(EaseType::easeInBounce, t);
    case TweenMethod::BounceOut: return Ease(EaseType::easeOutBounce, t);
  }
  // Reached only by a value outside the enum, which then acts as linear.
  return t;
}

// ---- callbacks ----

CallbackList::Id CallbackList::Add(std::function<void()> fn) {
  Id id = next_++;
  entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn)}));
  return id;
}

// Erasing alone would not stop a call from a round under way, since Invoke walks its own copy of
// the list. The removed flag sits in the shared entry, so that copy sees it too.
void CallbackList::Remove(Id id) {
  for (auto& e : entries_)
    if (e->id == id) e->removed = true;
  std::erase_if(entries_, [id](const auto& e) { return e->id == id; });
}

CallbackList::Id CallbackList::Set(std::function<void()> fn) {
  Clear();
  return Add(std::move(fn));
}

void CallbackList::Clear() {
  for (auto& e : entries_) e->removed = true;
  entries_.clear();
}

bool CallbackList::Empty() const { return entries_.empty(); }

void CallbackList::Invoke() {
  // The copy shares the entries, so a callback erased during the round stays alive until the loop
  // is done with it.
  auto snapshot = entries_;  // callbacks added now wait for the next round
  for (auto& e : snapshot)
    if (!e->removed && e->fn) e->fn();
}

// ---- tweener ----

void UITweener::Describe(Fields<UITweener>& f) {
  f.Add("style", &UITweener::style)
      .Add("method", &UITweener::method)
      .Add("delay", &UITweener::delay)
      .Add("duration", &UITweener::duration)
      .Add("ignoreTimeScale", &UITweener::ignoreTimeScale)
      .Add("onFinished", &UITweener::finishedMessages);
}

// Factor change per second: a duration of 0.5 gives 2. The 1000 stands in for a division by zero
// or a negative duration.
float UITweener::AmountPerDelta() const { return duration > 0 ? 1.0f / duration : 1000.0f; }

void UITweener::Arm() {
  const Time& t = world().time();
  // Must read the same clock as Update, or the delay would be measured between two unrelated
  // times.
  startTime_ = (ignoreTimeScale ? t.unscaledTime : t.time) + delay;
  started_ = true;
}

void UITweener::OnEnable() {
  // The clock starts now, so a tween begun inside a sequence keeps step with its waits.
  Arm();
}

void UITweener::Update() {
  const Time& t = world().time();
  double now = ignoreTimeScale ? t.unscaledTime : t.time;
  float delta = ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
  if (!started_) Arm();
  // The small tolerance keeps rounding in the sum of time and delay from costing a frame.
  if (now + 1e-9 < startTime_) return;
  // Only the part of this frame past the delay counts.
  delta = std::min<float>(delta, static_cast<float>(now - startTime_));
  // With the rate of 1000 from AmountPerDelta this carries the factor past either end in one step,
  // whatever the frame time.
  if (duration <= 0) delta = 1.0f;  // completes at once
  // Only the sign of amountPerDelta_ is used; the speed is worked out anew each frame, so a
  // changed duration takes effect at once.
  float amount = AmountPerDelta() * (amountPerDelta_ < 0 ? -1.0f : 1.0f);
  factor_ += amount * delta;
  if (style == TweenStyle::Loop) {
    // Keeps the overshoot, so the loop's timing doesn't drift: 1.25 goes on at 0.25, and in
    // reverse -0.25 goes on at 0.75.
    if (factor_ > 1) factor_ -= std::floor(factor_);
    if (factor_ < 0) factor_ += std::ceil(-factor_);
  } else if (style == TweenStyle::PingPong) {
    if (factor_ > 1) {
      // Reflects the overshoot at the end and turns round: 1.25 becomes 0.75 running backward.
      // Below, -0.25 becomes 0.25 running forward.
      factor_ = 1 - (factor_ - std::floor(factor_));
      amountPerDelta_ = -std::abs(amountPerDelta_);
    } else if (factor_ < 0) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      amountPerDelta_ = std::abs(amountPerDelta_);
    }
  }
  bool forward = amountPerDelta_ >= 0;
  // A one-shot tween ends at 1 going forward and at 0 in reverse.
  if (style == TweenStyle::Once && (duration <= 0 || (forward ? factor_ >= 1 : factor_ <= 0))) {
    factor_ = std::clamp(factor_, 0.0f, 1.0f);
    Sample(factor_, true);
    // Switched off before the callbacks run, so that one of them can play the tween again without
    // this line undoing it.
    SetEnabled(false);
    onFinished.Invoke();
    // A message may deactivate or destroy this object; each is sent on its own copy.
    auto messages = finishedMessages;
    for (const NamedMessage& m : messages)
      if (!m.Send(gameObject())) Log::Warning("tween on '" + gameObject().name + "': nobody has '" + m.method + "'");
  } else {
    Sample(factor_, false);
  }
}

void UITweener::Sample(float factor, bool finished) {
  float v = std::clamp(factor, 0.0f, 1.0f);
  OnUpdate(ApplyTweenMethod(method, v), finished);
}

void UITweener::Play(bool forward) {
  // The factor is left alone, so a tween reversed at 0.7 runs back from 0.7 instead of jumping to
  // an end.
  amountPerDelta_ = forward ? std::abs(amountPerDelta_) : -std::abs(amountPerDelta_);
  if (!enabled()) {
    SetEnabled(true);
  }
}

void UITweener::Toggle() { Play(direction() < 0); }

// A tween set to reverse begins at factor 1, its to value. Whether it is enabled doesn't change
// here.
void UITweener::ResetToBeginning() {
  Arm();
  factor_ = amountPerDelta_ < 0 ? 1.0f : 0.0f;
  Sample(factor_, false);
}

// ---- kinds ----

void TweenPosition::Describe(Fields<TweenPosition>& f) {
  f.Inherit<UITweener>().Add("from", &TweenPosition::from).Add("to", &TweenPosition::to).Add("worldSpace", &TweenPosition::worldSpace);
}
glm::vec3 TweenPosition::CurrentValue() const {
  return worldSpace ? transform().position() : transform().localPosition();
}
void TweenPosition::OnUpdate(float e, bool) {
  glm::vec3 v = from + (to - from) * e;
  if (worldSpace)
    transform().SetPosition(v);
  else
    transform().SetLocalPosition(v);
}
TweenPosition* TweenPosition::Begin(GameObject* object, float duration, const glm::vec3& to) {
  return BeginTween<TweenPosition>(object, duration, to);
}

void TweenScale::Describe(Fields<TweenScale>& f) {
  f.Inherit<UITweener>().Add("from", &TweenScale::from).Add("to", &TweenScale::to);
}
glm::vec3 TweenScale::CurrentValue() const { return transform().localScale(); }
void TweenScale::OnUpdate(float e, bool) { transform().SetLocalScale(from + (to - from) * e); }
TweenScale* TweenScale::Begin(GameObject* object, float duration, const glm::vec3& to) {
  return BeginTween<TweenScale>(object, duration, to);
}

void TweenRotation::Describe(Fields<TweenRotation>& f) {
  f.Inherit<UITweener>().Add("from", &TweenRotation::from).Add("to", &TweenRotation::to);
}
glm::vec3 TweenRotation::CurrentValue() const { return transform().localEulerAngles(); }
// Each angle is blended as a plain number: from 350 to 10 turns back through 180, not the short
// way over 360.
void TweenRotation::OnUpdate(float e, bool) { transform().SetLocalEulerAngles(from + (to - from) * e); }
TweenRotation* TweenRotation::Begin(GameObject* object, float duration, const glm::vec3& to) {
  return BeginTween<TweenRotation>(object, duration, to);
}

namespace {
// Tintable is an interface beside the component classes, so each component has to be asked with a
// cast whether it has one.
template <class Fn>
void ForEachTintable(GameObject& object, Fn&& fn) {
  for (auto& c : object.Components())
    if (auto* t = dynamic_cast<Tintable*>(c.get())) fn(*t);
}
Tintable* FirstTintable(GameObject& object) {
  for (auto& c : object.Components())
    if (auto* t = dynamic_cast<Tintable*>(c.get())) return t;
  return nullptr;
}
}  // namespace

void TweenAlpha::Describe(Fields<TweenAlpha>& f) {
  f.Inherit<UITweener>().Add("from", &TweenAlpha::from).Add("to", &TweenAlpha::to);
}
// The first drawable speaks for the whole object. Others with a different alpha jump to the common
// value at the first update.
float TweenAlpha::CurrentValue() const {
  Tintable* t = FirstTintable(gameObject());
  return t ? t->GetColor().a : 1.0f;
}
void TweenAlpha::OnUpdate(float e, bool) {
  float a = from + (to - from) * e;
  ForEachTintable(gameObject(), [a](Tintable& t) {
    // Reads each drawable's own colour first, so only alpha changes and their tints stay
    // different.
    Color c = t.GetColor();
    c.a = a;
    t.SetColor(c);
  });
}
TweenAlpha* TweenAlpha::Begin(GameObject* object, float duration, float to) {
  return BeginTween<TweenAlpha>(object, duration, to);
}

void TweenColor::Describe(Fields<TweenColor>& f) {
  f.Inherit<UITweener>().Add("from", &TweenColor::from).Add("to", &TweenColor::to);
}
Color TweenColor::CurrentValue() const {
  Tintable* t = FirstTintable(gameObject());
  return t ? t->GetColor() : Color::White();
}
// Sets the whole colour, alpha included, so it overwrites what a TweenAlpha on the same object has
// written.
void TweenColor::OnUpdate(float e, bool) {
  Color c = Color::Lerp(from, to, e);
  ForEachTintable(gameObject(), [&c](Tintable& t) { t.SetColor(c); });
}
TweenColor* TweenColor::Begin(GameObject* object, float duration, const Color& to) {
  return BeginTween<TweenColor>(object, duration, to);
}

void RegisterUITweenTypes(World& world) {
  auto& types = world.Types();
  types.Register<TweenPosition>("TweenPosition");
  types.Register<TweenScale>("TweenScale");
  types.Register<TweenRotation>("TweenRotation");
  types.Register<TweenAlpha>("TweenAlpha");
  types.Register<TweenColor>("TweenColor");
}

}  // namespace dino
