/*
 * Shows and hides a tap hint by starting tweens on its objects. ShowHint(true) runs PopSteps,
 * which plays the hint's own scale tween and, after a pause, those of its parts. ShowHint(false)
 * stops that routine, fades the tintable pictures and destroys the object, so a hidden hint cannot
 * be shown again.
 */
#include "objects/FingerTipClick.h"

#include <set>

#include "core/GlobalFuncManager.h"
#include "platform/object/Tintable.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UITweener.h"

namespace dino {

namespace {
// In seconds. The parts follow kRingsDelay after the pop starts, so 0.2 + 0.5 = 0.7 after
// ShowHint(true).
constexpr float kPopDelay = 0.2f;
constexpr float kRingsDelay = 0.5f;
constexpr float kFadeTime = 0.3f;

template <class T>
void PlayOn(const Ref<GameObject>& object) {
  // An unset reference is skipped silently; only an object that is set but has no T is logged.
  if (!object) return;
  if (T* tween = object->GetComponent<T>())
    GlobalFuncManager::PlayTweenForward(tween);
  else
    Log::Warning("FingerTipClick: '" + object->name + "' lacks a tween it should have");
}
}  // namespace

void FingerTipClick::Describe(Fields<FingerTipClick>& f) {
  f.Add("finger", &FingerTipClick::finger)
      .Add("fingerPoint", &FingerTipClick::fingerPoint)
      .Add("circular1", &FingerTipClick::circular1)
      .Add("circular2", &FingerTipClick::circular2)
      .Method("ShowHint", &FingerTipClick::ShowHint);
}

// Invisible until it pops in.
void FingerTipClick::Awake() { transform().SetLocalScale({0, 0, 0}); }

void FingerTipClick::ShowHint(bool show) {
  if (show) {
    StartRoutine(PopSteps(), "Pop", RoutineStart::ReplaceByName);
    return;
  }
  // A pop still waiting would otherwise start its tweens on a hint that is already fading.
  StopAllRoutines();
  sprites.clear();
  std::set<GameObject*> faded;
  for (Renderer* r : gameObject().GetComponentsInChildren<Renderer>(true)) {
    if (!dynamic_cast<Tintable*>(r)) continue;
    sprites.emplace_back(r);
    // One alpha tween per object fades every picture on it.
    if (faded.insert(&r->gameObject()).second) TweenAlpha::Begin(&r->gameObject(), kFadeTime, 0.0f);
  }
  // Delayed by the fade's own length, so the pictures can fade before the object goes.
  world().Destroy(&gameObject(), kFadeTime);
}

Routine FingerTipClick::PopSteps() {
  co_await Seconds(kPopDelay);
  if (auto* pop = gameObject().GetComponent<TweenScale>())
    GlobalFuncManager::PlayTweenForward(pop);
  else
    Log::Warning("FingerTipClick on '" + gameObject().name + "': no scale tween to pop in with");
  co_await Seconds(kRingsDelay);
  PlayOn<TweenScale>(finger);
  PlayOn<TweenScale>(fingerPoint);
  PlayOn<TweenScale>(circular1);
  PlayOn<TweenAlpha>(fingerPoint);
  PlayOn<TweenAlpha>(circular1);
}

}  // namespace dino
