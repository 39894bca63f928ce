/*
 * Turns elapsed time into sprite frames, events and state changes. Update feeds Advance, which
 * tests transitions, adds the time, shows the frames begun since the last step and then follows a
 * finished state to its successor. Enter is the one way into a state and bumps a generation
 * counter. Events can re-enter through Play while frames are being shown, so the code that fires
 * them compares the counter and stops once the state has changed.
 */
#include "platform/render/FrameAnimator.h"

#include <cmath>

#include "platform/object/World.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

void FrameAnimator::Describe(Fields<FrameAnimator>& f) {
  f.Add("animation", &FrameAnimator::animation)
      .Add("speed", &FrameAnimator::speed)
      .Add("updateMode", &FrameAnimator::updateMode)
      .Method("Play", &FrameAnimator::Play);
}

const AnimationState* FrameAnimator::State() const {
  if (!animation || state_ < 0 || state_ >= static_cast<int>(animation->states.size())) return nullptr;
  return &animation->states[state_];
}

const std::string& FrameAnimator::CurrentStateName() const {
  static const std::string none;
  const AnimationState* s = State();
  return s ? s->name : none;
}

float FrameAnimator::NormalizedTime() const {
  const AnimationState* s = State();
  if (!s) return 0.f;
  float length = s->Length();
  // A state without length counts as finished, which also avoids dividing by zero.
  return length > 0.f ? stateTime_ / length : 1.f;
}

void FrameAnimator::OnEnable() {
  if (!animation) return;
  // Parameters return to the asset's defaults on each enable, so values set earlier do not survive
  // a disable.
  values_ = animation->parameters;
  valuesFor_ = animation;
  Play(animation->entry);
}

void FrameAnimator::OnDisable() { BackToRest(); }

void FrameAnimator::Play(const std::string& state) {
  int index = animation ? animation->IndexOf(state) : -1;
  if (index < 0) {
    Log::Warning("FrameAnimator on '" + gameObject().name + "': no state '" + state + "'");
    return;
  }
  Enter(index);
}

void FrameAnimator::Enter(int state) {
  ++generation_;
  state_ = state;
  stateTime_ = 0.f;
  frameSerial_ = -1;
  frame_ = -1;
  if (!State()->moves) BackToRest();
  if (State()->frames.empty()) return;
  // Set before ShowFrame, because an event on frame 0 may enter another state and its serial must
  // not be overwritten afterwards.
  frameSerial_ = 0;
  ShowFrame(0, true);
}

void FrameAnimator::SetBool(const std::string& parameter, bool value) {
  // The animation may have been swapped since OnEnable; the values are then rebuilt from the new
  // asset's defaults.
  if (animation && valuesFor_ != animation) values_ = animation->parameters, valuesFor_ = animation;
  for (auto& [name, v] : values_)
    if (name == parameter) {
      v = value;
      return;
    }
  Log::Warning("FrameAnimator on '" + gameObject().name + "': no parameter '" + parameter + "'");
}

bool FrameAnimator::GetBool(const std::string& parameter) const {
  for (const auto& [name, v] : values_)
    if (name == parameter) return v;
  return false;
}

void FrameAnimator::Update() {
  const Time& t = world().time();
  Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void FrameAnimator::CheckTransitions() {
  if (!animation) return;
  for (const auto& tr : animation->transitions) {
    if (tr.from != "*" && tr.from != CurrentStateName()) continue;
    // Skipping the current state keeps a "*" transition from restarting its own target on every
    // step. The first match in list order wins.
    if (tr.to == CurrentStateName() || GetBool(tr.parameter) != tr.value) continue;
    Enter(animation->IndexOf(tr.to));
    return;
  }
}

void FrameAnimator::Advance(float dt) {
  CheckTransitions();
  const AnimationState* s = State();
  if (!s) return;
  stateTime_ += dt * speed;
  if (stateTime_ < 0.f) stateTime_ = 0.f;
  float length = s->Length();
  int n = static_cast<int>(s->frames.size());
  if (n == 0 || length <= 0.f) return;

  // Which frame the time falls on, counted over every cycle.
  double cycles = std::floor(stateTime_ / length);
  float local = stateTime_ - static_cast<float>(cycles) * length;
  int frame = 0;
  for (float acc = s->frames[0].duration; frame + 1 < n && local >= acc; acc += s->frames[++frame].duration) {
  }
  // With three looping frames of 0.1 s and 0.75 s elapsed, two cycles are complete and 0.15 s
  // falls in frame 1, so the serial is 2 * 3 + 1 = 7.
  int64_t serial = static_cast<int64_t>(cycles) * n + frame;
  // Without looping the serial stops at the last frame, so its events do not fire again.
  if (!s->loop) serial = std::min<int64_t>(serial, n - 1);

  // Every frame begun since the last step, in order (a long step may cross several).
  uint64_t generation = generation_;
  int64_t from = frameSerial_ + 1;
  if (serial - from > 4 * n) from = serial - 4 * n;  // a huge step replays a few cycles, not all
  for (int64_t k = from; k <= serial && generation == generation_; ++k) {
    frameSerial_ = k;
    ShowFrame(static_cast<int>(k % n), true);
  }
  if (generation != generation_) return;
  if (!s->loop && stateTime_ >= length && !s->next.empty()) Enter(animation->IndexOf(s->next));
}

void FrameAnimator::ShowFrame(int frame, bool fireEvents) {
  const AnimationState* s = State();
  frame_ = frame;
  if (auto* sr = GetComponent<SpriteRenderer>()) sr->sprite = s->frames[frame].sprite;
  // Moved before the events fire, so their handlers see the object in this frame's pose.
  if (s->moves) PlaceFrame(s->frames[frame]);
  if (!fireEvents) return;
  uint64_t generation = generation_;
  for (const auto& e : s->events) {
    if (e.frame != frame) continue;
    gameObject().SendMessage(e.method, e.arg);
    if (generation != generation_ || !animation) return;  // the event changed the state
  }
}

void FrameAnimator::PlaceFrame(const AnimationFrame& frame) {
  Transform& t = transform();
  // The rest pose is taken only on the first moving frame; taking it again would add each offset
  // to the previous one.
  if (!moved_) {
    restPosition_ = t.localPosition();
    restRotation_ = t.localRotation();
    moved_ = true;
  }
  t.SetLocalPosition(restPosition_ + glm::vec3(frame.offset, 0.f));
  t.SetLocalRotation(restRotation_ * glm::angleAxis(glm::radians(frame.angle), glm::vec3(0.f, 0.f, 1.f)));
}

void FrameAnimator::BackToRest() {
  if (!moved_) return;
  moved_ = false;
  transform().SetLocalPosition(restPosition_);
  transform().SetLocalRotation(restRotation_);
}

}  // namespace dino
