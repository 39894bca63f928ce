/*
 * Sets up and starts UI tweens, and draws random sequences without repeats. Each SetupTween
 * overload forwards to the Setup template, which copies the settings and, if asked, hands the
 * tween to PlayTweenForward or PlayTweenReverse. The instance slot is kept per world and filled in
 * Awake.
 */
#include "core/GlobalFuncManager.h"

#include <algorithm>
#include <cstdlib>

namespace dino {

GlobalFuncManager* GlobalFuncManager::Instance() {
  World* w = World::Current();
  return w ? w->Statics<GlobalFuncManagerStatics>().instance.Get() : nullptr;
}

void GlobalFuncManager::Awake() {
  auto& slot = world().Statics<GlobalFuncManagerStatics>().instance;
  // A later instance does not replace a live one.
  if (!slot) slot = this;
}

void GlobalFuncManager::OnDestroy() { world().Statics<GlobalFuncManagerStatics>().instance.Reset(); }

// One template serves the five tween types, whose from and to differ in type. With play false the
// tween is only configured, and forward is ignored.
template <class T, class V>
void GlobalFuncManager::Setup(T* tween, const V& from, const V& to, TweenStyle style, float delay, float duration,
                              bool play, bool forward) {
  if (!tween) {
    Log::Warning("SetupTween: no tween given");
    return;
  }
  tween->from = from;
  tween->to = to;
  tween->style = style;
  tween->delay = delay;
  tween->duration = duration;
  if (!play) return;
  if (forward)
    PlayTweenForward(tween);
  else
    PlayTweenReverse(tween);
}

void GlobalFuncManager::SetupTween(TweenPosition* t, const glm::vec3& from, const glm::vec3& to, TweenStyle style,
                                   float delay, float duration, bool play, bool forward) {
  Setup(t, from, to, style, delay, duration, play, forward);
}
void GlobalFuncManager::SetupTween(TweenScale* t, const glm::vec3& from, const glm::vec3& to, TweenStyle style,
                                   float delay, float duration, bool play, bool forward) {
  Setup(t, from, to, style, delay, duration, play, forward);
}
void GlobalFuncManager::SetupTween(TweenAlpha* t, float from, float to, TweenStyle style, float delay, float duration,
                                   bool play, bool forward) {
  Setup(t, from, to, style, delay, duration, play, forward);
}
void GlobalFuncManager::SetupTween(TweenColor* t, const Color& from, const Color& to, TweenStyle style, float delay,
                                   float duration, bool play, bool forward) {
  Setup(t, from, to, style, delay, duration, play, forward);
}
void GlobalFuncManager::SetupTween(TweenRotation* t, const glm::vec3& from, const glm::vec3& to, TweenStyle style,
                                   float delay, float duration, bool play, bool forward) {
  Setup(t, from, to, style, delay, duration, play, forward);
}

void GlobalFuncManager::PlayTweenForward(UITweener* tween) {
  if (!tween) return;
  // Direction first, also for a tween that is off, so the reset lands on the right end.
  tween->PlayForward();
  tween->ResetToBeginning();
  tween->PlayForward();
}

void GlobalFuncManager::PlayTweenReverse(UITweener* tween) {
  if (!tween) return;
  tween->PlayReverse();
  // The direction is already reversed here, so the reset lands on the "to" end and the tween runs
  // back to "from".
  tween->ResetToBeginning();
  tween->PlayReverse();
}

std::vector<int> GlobalFuncManager::RandomUniqueSequence(int a, int b, int count) {
  if (a > b) {
    Log::Warning("RandomUniqueSequence: range " + std::to_string(a) + ".." + std::to_string(b) + " is reversed");
    std::swap(a, b);
  }
  // The upper bound is left out: 2 and 5 give the three numbers 2, 3 and 4. Equal bounds give an
  // empty result.
  int n = b - a;
  if (n <= 0) {
    Log::Warning("RandomUniqueSequence: empty range");
    return {};
  }
  if (count < 0 || count > n) {
    Log::Warning("RandomUniqueSequence: count " + std::to_string(count) + " clamped to " + std::to_string(n));
    count = count < 0 ? 0 : n;
  }
  // A negative count became 0 above, so it also yields the whole range.
  int length = count == 0 ? n : count;
  std::vector<int> pool(n);
  for (int i = 0; i < n; ++i) pool[i] = a + i;
  // The world's generator, so seeded runs repeat.
  World* w = World::Current();
  std::vector<int> out(length);
  for (int j = 0; j < length; ++j) {
    int available = n - j;
    int k = w ? w->random().Range(0, available) : std::rand() % available;
    out[j] = pool[k];
    // The last unused number fills the gap, so the first available - 1 places hold just the
    // numbers not yet drawn. From 3 4 5 6, drawing index 1 takes 4 and leaves 3 6 5. No number can
    // come twice, and each draw is a single step.
    pool[k] = pool[available - 1];
  }
  return out;
}

}  // namespace dino
