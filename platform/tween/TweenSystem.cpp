#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/object/World.h"
#include "platform/tween/TweenRunner.h"

namespace dino {

void TweenSystem::Add(TweenRunner* runner) {
  if (!runner) return;
  for (auto& r : runners_)
    if (r.Get() == runner) return;
  runners_.emplace_back(runner);
}

void TweenSystem::Tweens() {
  // A snapshot: completion calls may start and stop tweens. New ones run from the next frame.
  std::vector<Ref<TweenRunner>> now = runners_;
  for (auto& ref : now) {
    TweenRunner* r = ref.Get();
    if (!r || r->IsDestroying() || r->IsFinished()) continue;
    if (!r->IsConfigured()) {
      // A copy made by Instantiate carries no tween of its own.
      world_.Destroy(r);
      continue;
    }
    if (!r->isActiveAndEnabled()) continue;
    world_.Guard(*r, "Tween", [&] { r->Step(); });
  }
  std::erase_if(runners_, [](const Ref<TweenRunner>& ref) {
    TweenRunner* r = ref.Get();
    return !r || r->IsDestroying() || r->IsFinished();
  });
}

size_t TweenSystem::RunningCount() const {
  return std::count_if(runners_.begin(), runners_.end(), [](const Ref<TweenRunner>& ref) {
    TweenRunner* r = ref.Get();
    return r && !r->IsDestroying() && !r->IsFinished();
  });
}

TweenSystem& InstallTweens(World& world) {
  if (auto* s = world.GetSystem<TweenSystem>()) return *s;
  return world.AddSystem<TweenSystem>(world);
}

}  // namespace dino
