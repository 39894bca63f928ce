/*
 * Plays one tween on the object the component sits on. Configure stores the options; after that
 * each Step uses up the delay, calls Begin once to capture the start and goal, and calls Apply to
 * write the state for a progress between 0 and 1. Current and Set pick the same property for a
 * kind, so what Begin reads is what Apply writes. At the end of a lap the runner either wraps its
 * elapsed time for another lap or goes through Finish, and finished_ blocks any further Step.
 */
#include "platform/tween/TweenRunner.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Tintable.h"
#include "platform/object/World.h"
#include "platform/tween/TweenSystem.h"

namespace dino {
namespace {

// Frame times summed in float fall a hair short of the duration.
constexpr float kTimeSlack = 1e-5f;

// Signed turn in degrees, folded into -180..180. From 350 to 10 the remainder is -340, which
// becomes +20: a short turn forward instead of a long one back.
float ShortestDelta(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

TweenRunner::Channel TweenRunner::ChannelOf(TweenKind kind) {
  switch (kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveBy: return Channel::Position;
    case TweenKind::ScaleTo:
    case TweenKind::ScaleBy: return Channel::Scale;
    case TweenKind::RotateTo:
    case TweenKind::RotateBy: return Channel::Rotation;
    case TweenKind::ColorTo:
    case TweenKind::FadeTo: return Channel::Color;
    case TweenKind::ValueTo: return Channel::Value;
    // Punches and shakes land here, so they do not share a channel with the moves and scales.
    default: return Channel::Other;
  }
}

// Also runs for a copy that was never configured; the system finds it in its list and destroys it.
void TweenRunner::Awake() { InstallTweens(world()).Add(this); }

void TweenRunner::Configure(TweenOptions options) {
  options_ = std::move(options);
  configured_ = true;
  createdFrame_ = world().time().frameCount;
  delayLeft_ = options_.delay;
}

// The flag is set before Destroy so that the system skips this runner even within the same frame,
// and so that a second Stop, or one made from the completion call, does nothing.
void TweenRunner::Stop() {
  if (finished_) return;
  finished_ = true;
  world().Destroy(this);
}

// Scale is read in local form whatever isLocal says. Value and colour kinds fall to the default
// too, but Apply does not use start_ for them.
glm::vec3 TweenRunner::Current() const {
  Transform& t = transform();
  switch (options_.kind) {
    case TweenKind::ScaleTo:
    case TweenKind::ScaleBy:
    case TweenKind::PunchScale: return t.localScale();
    case TweenKind::RotateTo:
    case TweenKind::RotateBy: return options_.isLocal ? t.localEulerAngles() : t.eulerAngles();
    default: return options_.isLocal ? t.localPosition() : t.position();
  }
}

void TweenRunner::Set(const glm::vec3& v) {
  Transform& t = transform();
  switch (options_.kind) {
    case TweenKind::ScaleTo:
    case TweenKind::ScaleBy:
    case TweenKind::PunchScale: t.SetLocalScale(v); break;
    case TweenKind::RotateTo:
    case TweenKind::RotateBy:
      if (options_.isLocal)
        t.SetLocalEulerAngles(v);
      else
        t.SetEulerAngles(v);
      break;
    default:
      if (options_.isLocal)
        t.SetLocalPosition(v);
      else
        t.SetPosition(v);
  }
}

// Runs when the delay has passed, so the start is where the object stands then, not where it stood
// at Configure. The goal is built in layers, later ones winning: the start, the goal object, the
// vector, then single axes.
void TweenRunner::Begin() {
  begun_ = true;
  const TweenOptions& o = options_;
  start_ = Current();
  glm::vec3 goal = start_;
  if (GameObject* g = o.goalObject.Get()) {
    Transform& gt = g->transform();
    switch (ChannelOf(o.kind)) {
      case Channel::Scale: goal = gt.localScale(); break;
      case Channel::Rotation: goal = o.isLocal ? gt.localEulerAngles() : gt.eulerAngles(); break;
      default: goal = o.isLocal ? gt.localPosition() : gt.position();
    }
  }
  // Relative kinds read "amount"; axes not given add nothing (or scale by 1).
  bool relative = o.kind != TweenKind::MoveTo && o.kind != TweenKind::ScaleTo && o.kind != TweenKind::RotateTo;
  // Replaces the start or goal object value with a neutral amount, so a MoveBy given only x = 2
  // adds (2, 0, 0).
  if (relative) goal = o.kind == TweenKind::ScaleBy ? glm::vec3(1) : glm::vec3(0);
  if (o.vector) goal = *o.vector;
  // Axes not given keep the layer below: MoveTo from (1, 2, 3) with only y = 5 ends at (1, 5, 3).
  for (int i = 0; i < 3; ++i)
    if (o.axis[i]) goal[i] = *o.axis[i];

  switch (o.kind) {
    case TweenKind::MoveTo:
      if (!o.path.empty()) {
        std::vector<glm::vec3> points = o.path;
        // Skipped when the object already stands on the first point, which would make a leg of
        // almost no length.
        if (o.moveToPath && glm::distance(start_, points.front()) > 1e-4f) points.insert(points.begin(), start_);
        curve_ = PathCurve(std::move(points));
        end_ = o.path.back();
      } else {
        end_ = goal;
      }
      break;
    case TweenKind::ScaleTo: end_ = goal; break;
    case TweenKind::RotateTo:
      // The end may lie outside 0..360: from 350 to a goal of 10 it is 370, so plain interpolation
      // takes the short way.
      for (int i = 0; i < 3; ++i) end_[i] = start_[i] + ShortestDelta(start_[i], goal[i]);
      break;
    case TweenKind::MoveBy:
    // Not folded like RotateTo: an amount of 720 gives two full turns.
    case TweenKind::RotateBy: end_ = start_ + goal; break;
    case TweenKind::ScaleBy: end_ = start_ * goal; break;
    case TweenKind::PunchPosition:
    case TweenKind::PunchScale:
    case TweenKind::ShakePosition: end_ = goal; break;  // the amount
    case TweenKind::ValueTo: value_ = o.from; break;
    case TweenKind::ColorTo:
    case TweenKind::FadeTo: {
      std::vector<Component*> components;
      if (o.includeChildren) {
        components = gameObject().GetComponentsInChildren<Component>(true);
      } else {
        for (auto& c : gameObject().Components()) components.push_back(c.get());
      }
      // Each component's own colour is kept as its start, so differently coloured children blend
      // separately.
      for (Component* c : components)
        if (auto* tint = dynamic_cast<Tintable*>(c)) tints_.emplace_back(Ref<Component>(c), tint->GetColor());
      if (tints_.empty())
        Log::Warning(std::string("Tween ") + TweenKindName(o.kind) + " on '" + gameObject().name +
                     "': nothing with a colour to change");
      break;
    }
  }
  // Must follow the goal and curve, which a speed is measured against, and precede onStart, whose
  // handler can then read Duration().
  duration_ = ComputeDuration();
  Call(o.onStart, {});
}

// With a speed, time is distance over speed: 10 units at 5 per second last 2 seconds. For
// rotations the distance is the length of the vector of three angle changes. Kinds without a
// distance here keep the time option.
float TweenRunner::ComputeDuration() const {
  if (!options_.speed) return options_.time;
  float distance = 0;
  switch (options_.kind) {
    case TweenKind::MoveTo:
      distance = curve_.Empty() ? glm::distance(start_, end_) : curve_.Length();
      break;
    case TweenKind::MoveBy:
    case TweenKind::ScaleTo:
    case TweenKind::ScaleBy:
    case TweenKind::RotateTo:
    case TweenKind::RotateBy: distance = glm::distance(start_, end_); break;
    case TweenKind::ValueTo: distance = std::fabs(options_.to - options_.from); break;
    default: return options_.time;
  }
  return distance / *options_.speed;
}

void TweenRunner::Apply(float p) {
  const TweenOptions& o = options_;
  float e = Ease(o.ease, p);
  switch (o.kind) {
    case TweenKind::MoveTo:
      if (!curve_.Empty()) {
        Set(curve_.PointAt(e));
        if (o.orientToPath) {
          // On a reversed lap the tangent is flipped so the object faces the way it travels. A
          // zero tangent has no angle, so the rotation is then left alone.
          glm::vec3 dir = curve_.TangentAt(std::clamp(e, 0.0f, 1.0f)) * (reverse_ ? -1.0f : 1.0f);
          if (glm::length(dir) > 0) {
            glm::quat q = glm::angleAxis(std::atan2(dir.y, dir.x), glm::vec3(0, 0, 1));
            if (o.isLocal)
              transform().SetLocalRotation(q);
            else
              transform().SetRotation(q);
          }
        }
        break;
      }
      // Without a path, MoveTo is a straight blend like the others.
      [[fallthrough]];
    case TweenKind::MoveBy:
    case TweenKind::ScaleTo:
    case TweenKind::ScaleBy:
    case TweenKind::RotateTo:
    case TweenKind::RotateBy: Set(start_ + (end_ - start_) * e); break;
    case TweenKind::PunchPosition:
    // The punch curve takes the raw progress; the ease option plays no part.
    case TweenKind::PunchScale: Set(start_ + end_ * Ease(EaseType::punch, p)); break;
    case TweenKind::ShakePosition: {
      // Both ends drop the offset entirely, so the shake leaves no drift behind.
      if (p >= 1 || p <= 0) {
        Set(start_);
        break;
      }
      Random& rng = world().random();
      // The random offset shrinks as the lap runs: with an amount of 2 at progress 0.75 it stays
      // within 0.5.
      float fade = 1 - p;
      glm::vec3 offset(rng.Range(-end_.x, end_.x), rng.Range(-end_.y, end_.y), rng.Range(-end_.z, end_.z));
      Set(start_ + offset * fade);
      break;
    }
    case TweenKind::ValueTo: value_ = o.from + (o.to - o.from) * e; break;
    case TweenKind::ColorTo:
    case TweenKind::FadeTo: {
      float t = std::clamp(e, 0.0f, 1.0f);
      for (auto& [ref, from] : tints_) {
        auto* tint = dynamic_cast<Tintable*>(ref.Get());
        // The component was destroyed while the tween ran; the rest go on.
        if (!tint) continue;
        Color goal = from;
        if (o.kind == TweenKind::FadeTo) {
          goal.a = *o.alpha;
        } else {
          const Color& c = *o.color;
          // NaN marks a channel that was not given; it keeps the component's own value.
          if (!std::isnan(c.r)) goal.r = c.r;
          if (!std::isnan(c.g)) goal.g = c.g;
          if (!std::isnan(c.b)) goal.b = c.b;
          if (!std::isnan(c.a)) goal.a = c.a;
        }
        tint->SetColor(Color::Lerp(from, goal, t));
      }
      break;
    }
  }
}

// A value in arg replaces the callback's params; only ValueTo updates pass one. hasTarget tells
// "no target named", which means this object, from "target gone", which drops the call.
void TweenRunner::Call(const TweenCallback& cb, const MessageArg& arg) {
  if (cb.method.empty()) return;
  GameObject* target = cb.hasTarget ? cb.target.Get() : &gameObject();
  if (!target) return;  // the target was destroyed meanwhile
  target->SendMessage(cb.method, std::holds_alternative<std::monostate>(arg) ? cb.params : arg);
}

void TweenRunner::Step() {
  if (!configured_ || finished_) return;
  const Time& time = world().time();
  if (time.frameCount == createdFrame_) return;  // started this frame: runs from the next
  float dt = options_.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
  if (!begun_) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // Time past the end of the delay counts toward the tween: with 0.01 left and a frame of 0.016,
    // the first lap starts at 0.006.
    dt = -delayLeft_;
    Begin();
  }
  elapsed_ += dt;
  auto updateArg = [&]() -> MessageArg {
    return options_.kind == TweenKind::ValueTo ? MessageArg(value_) : MessageArg{};
  };
  // A duration of 0 fails this test at once, so such a tween reaches its end on its first running
  // step.
  if (elapsed_ + kTimeSlack < duration_) {
    float raw = duration_ > 0 ? elapsed_ / duration_ : 1;
    Apply(reverse_ ? 1 - raw : raw);
    Call(options_.onUpdate, updateArg());
    return;
  }
  // The lap is over: land exactly on its end.
  Apply(reverse_ ? 0.0f : 1.0f);
  Call(options_.onUpdate, updateArg());
  if (options_.loop == LoopType::none) {
    Finish();
    return;
  }
  // Carries the overshoot into the next lap: 1.03 of a 1 second lap continues at 0.03. The slack
  // can end a lap slightly early, hence the floor at 0; fmod drops whole laps after a very long
  // frame.
  float leftover = std::max(0.0f, elapsed_ - duration_);
  elapsed_ = duration_ > 0 ? std::fmod(leftover, duration_) : 0;
  if (options_.loop == LoopType::pingPong) reverse_ = !reverse_;
  // Looping tweens report each finished lap. The state is already set for the next one, so a
  // handler may call Stop here.
  Call(options_.onComplete, {});
}

// Marked finished before the call, so a handler sees IsFinished() true. The call still uses
// options_, so this relies on Destroy not freeing the component at once.
void TweenRunner::Finish() {
  finished_ = true;
  world().Destroy(this);
  Call(options_.onComplete, {});
}

}  // namespace dino
