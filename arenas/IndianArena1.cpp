/*
 * Swings cannons and feather tufts through rotation tweens and fires balls along the cannons. The
 * base class's obstacle loop awaits WindUp, then calls SpawnObstacle, both working on the cannon
 * at spawnIndex. SpawnPoints hands out the cannons' own objects as muzzles, so the angle at which
 * a swing stops gives the direction of the shot.
 */
#include "arenas/IndianArena1.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/GlobalFuncManager.h"

namespace dino {

Routine IndianArena1::OpenArena(int index) { return OpenWithMusic(index, "bgm_level_1&2", "level_2_background"); }

void IndianArena1::ResetArena() {
  for (const Ref<TweenRotation>& gun : gunTweenRotat) {
    TweenRotation* t = gun.Get();
    if (!t) continue;
    t->transform().SetLocalEulerAngles({0, 0, 0});
    t->ResetToBeginning();
  }
  for (const auto* group : {&freatherGroup1, &freatherGroup2})
    for (const Ref<TweenRotation>& feather : *group) {
      TweenRotation* t = feather.Get();
      if (!t) continue;
      t->SetEnabled(false);
      t->transform().SetLocalEulerAngles({0, 0, 0});
    }
}

void IndianArena1::PlayFeathers(int group) {
  const auto& tweens = group == 0 ? freatherGroup1 : freatherGroup2;
  const TweenRotation* first = tweens.empty() ? nullptr : tweens[0].Get();
  if (!first) return;
  const float f = first->tweenFactor();
  // The first tween speaks for its whole group: at 0 or 1 it rests at an end, while at 0.4, say,
  // the call is dropped.
  if (f != 0 && f != 1) return;  // a swing is under way
  for (const Ref<TweenRotation>& t : tweens) GlobalFuncManager::PlayTweenForward(t.Get());
}

const std::vector<Ref<GameObject>>& IndianArena1::SpawnPoints() const {
  guns_.clear();
  // A missing tween still adds a null entry, so indexes here match gunTweenRotat.
  for (const Ref<TweenRotation>& t : gunTweenRotat) guns_.emplace_back(t ? &t->gameObject() : nullptr);
  return guns_;
}

Routine IndianArena1::WindUp() {
  // Held as a Ref and fetched again after the wait, as the cannon may go meanwhile.
  Ref<TweenRotation> swing = spawnIndex < static_cast<int>(gunTweenRotat.size()) ? gunTweenRotat[spawnIndex] : nullptr;
  if (TweenRotation* t = swing.Get()) t->PlayForward();
  const int tenths = world().random().Range(kSwingTenthsFrom, kSwingTenthsTo);
  co_await Seconds(tenths * 0.1f);
  if (TweenRotation* t = swing.Get()) t->SetEnabled(false);  // the cannon stops at its angle
}

void IndianArena1::SpawnObstacle() {
  if (!FireObstacle(ballPre, "Obstacle_IndianBall", fireForce)) return;
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("level_2_connon", false, 1, 1, {}, false);
}

}  // namespace dino
