#pragma once
// Scene-wide helpers: one-call set-up of the UI tween components and shuffled index lists.
// Its object is also the parent of the short-lived effects the match clears each round.
#include <vector>

#include "platform/object/World.h"
#include "platform/ui/UITweener.h"

namespace dino {

class GlobalFuncManager : public Behaviour {
 public:
  // The scene's instance: the first one created; empty once any instance is destroyed.
  static GlobalFuncManager* Instance();

  void SetupTween(TweenPosition* tween, const glm::vec3& from, const glm::vec3& to, TweenStyle style, float delay,
                  float duration, bool play, bool forward);
  void SetupTween(TweenScale* tween, const glm::vec3& from, const glm::vec3& to, TweenStyle style, float delay,
                  float duration, bool play, bool forward);
  void SetupTween(TweenAlpha* tween, float from, float to, TweenStyle style, float delay, float duration, bool play,
                  bool forward);
  void SetupTween(TweenColor* tween, const Color& from, const Color& to, TweenStyle style, float delay, float duration,
                  bool play, bool forward);
  void SetupTween(TweenRotation* tween, const glm::vec3& from, const glm::vec3& to, TweenStyle style, float delay,
                  float duration, bool play, bool forward);
  static void PlayTweenForward(UITweener* tween);
  static void PlayTweenReverse(UITweener* tween);

  // count distinct whole numbers from a to b-1 in random order; count 0 means all of them.
  // A reversed range or a count larger than the range is clamped with a warning.
  static std::vector<int> RandomUniqueSequence(int a, int b, int count);

  void Awake() override;
  void OnDestroy() override;

 private:
  template <class T, class V>
  void Setup(T* tween, const V& from, const V& to, TweenStyle style, float delay, float duration, bool play,
             bool forward);
};

struct GlobalFuncManagerStatics {
  Ref<GlobalFuncManager> instance;
};

}  // namespace dino
