#pragma once
// Tween components of the UI toolkit: a from value, a to value, a style, a delay and a
// duration. Enabling one runs it; when a one-shot tween ends it switches itself off and
// calls its finished callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/data/Enum.h"
#include "platform/data/NamedMessage.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Color.h"
#include "platform/object/World.h"

namespace dino {

DINO_ENUM(TweenStyle, Once, Loop, PingPong)
// The curve the factor goes through.
DINO_ENUM(TweenMethod, Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut)

float ApplyTweenMethod(TweenMethod method, float t);

// A list of callbacks that stays safe when a callback removes itself or adds another
// while the list is being called.
class CallbackList {
 public:
  using Id = uint64_t;
  Id Add(std::function<void()> fn);
  void Remove(Id id);
  // Replaces every callback with this one.
  Id Set(std::function<void()> fn);
  void Clear();
  bool Empty() const;
  void Invoke();

 private:
  struct Entry {
    Id id;
    std::function<void()> fn;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Id next_ = 1;
};

class UITweener : public Behaviour {
 public:
  TweenStyle style = TweenStyle::Once;
  TweenMethod method = TweenMethod::Linear;
  float delay = 0;
  float duration = 1;
  bool ignoreTimeScale = true;
  CallbackList onFinished;
  // Operations called by name after onFinished, as set in data ("onFinished" in files).
  std::vector<NamedMessage> finishedMessages;

  static void Describe(Fields<UITweener>& f);

  void OnEnable() override;
  void Update() override;

  // Sets the direction forward and runs (enables) the tween.
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  void Toggle();
  // Back to the start of the current direction, value applied, delay armed again.
  void ResetToBeginning();
  // Applies the value at factor 0..1 without running.
  void Sample(float factor, bool finished);

  float tweenFactor() const { return factor_; }
  // +1 running forward, -1 backward.
  int direction() const { return amountPerDelta_ < 0 ? -1 : 1; }

 protected:
  virtual void OnUpdate(float eased, bool finished) = 0;

 private:
  float AmountPerDelta() const;
  void Arm();
  bool started_ = false;
  double startTime_ = 0;
  float factor_ = 0;
  float amountPerDelta_ = 1;  // sign is the direction
};

// Gets or adds the tween of kind T on the object and sets it running from the current value.
template <class T, class V>
T* BeginTween(GameObject* object, float duration, const V& to) {
  if (!object) return nullptr;
  T* tween = object->GetComponent<T>();
  if (!tween) tween = object->template AddComponent<T>();
  tween->to = to;
  tween->duration = duration;
  tween->from = tween->CurrentValue();
  tween->style = TweenStyle::Once;
  tween->delay = 0;
  tween->ResetToBeginning();
  tween->PlayForward();
  if (duration <= 0) tween->Sample(1, true);
  return tween;
}

class TweenPosition : public UITweener {
 public:
  glm::vec3 from{0, 0, 0}, to{0, 0, 0};
  bool worldSpace = false;
  static void Describe(Fields<TweenPosition>& f);
  glm::vec3 CurrentValue() const;
  static TweenPosition* Begin(GameObject* object, float duration, const glm::vec3& to);

 protected:
  void OnUpdate(float eased, bool finished) override;
};

class TweenScale : public UITweener {
 public:
  glm::vec3 from{1, 1, 1}, to{1, 1, 1};
  static void Describe(Fields<TweenScale>& f);
  glm::vec3 CurrentValue() const;
  static TweenScale* Begin(GameObject* object, float duration, const glm::vec3& to);

 protected:
  void OnUpdate(float eased, bool finished) override;
};

class TweenRotation : public UITweener {
 public:
  glm::vec3 from{0, 0, 0}, to{0, 0, 0};  // Euler degrees, interpolated per axis
  static void Describe(Fields<TweenRotation>& f);
  glm::vec3 CurrentValue() const;
  static TweenRotation* Begin(GameObject* object, float duration, const glm::vec3& to);

 protected:
  void OnUpdate(float eased, bool finished) override;
};

// Alpha and colour act on every drawable (Tintable) of the object.
class TweenAlpha : public UITweener {
 public:
  float from = 1, to = 1;
  static void Describe(Fields<TweenAlpha>& f);
  float CurrentValue() const;
  static TweenAlpha* Begin(GameObject* object, float duration, float to);

 protected:
  void OnUpdate(float eased, bool finished) override;
};

class TweenColor : public UITweener {
 public:
  Color from, to;
  static void Describe(Fields<TweenColor>& f);
  Color CurrentValue() const;
  static TweenColor* Begin(GameObject* object, float duration, const Color& to);

 protected:
  void OnUpdate(float eased, bool finished) override;
};

void RegisterUITweenTypes(World& world);

}  // namespace dino
