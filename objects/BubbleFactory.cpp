/*
 * Two nested routines do the timing: the outer waits out the delay once and then starts a group at
 * every groupInterval, and the inner emits that group's bubbles. The outer loop has no exit of its
 * own.
 */
#include "objects/BubbleFactory.h"

#include "objects/BubbleShake.h"

namespace dino {

void BubbleFactory::Describe(Fields<BubbleFactory>& f) {
  f.Add("creatNum", &BubbleFactory::creatNum)
      .Add("shellAnim", &BubbleFactory::shellAnim)
      .Add("delay", &BubbleFactory::delay)
      .Add("everyInterval", &BubbleFactory::everyInterval)
      .Add("groupInterval", &BubbleFactory::groupInterval)
      .Add("margin", &BubbleFactory::margin)
      .Add("speedH", &BubbleFactory::speedH)
      .Add("speedV", &BubbleFactory::speedV)
      .Add("father", &BubbleFactory::father)
      .Add("bubblePre", &BubbleFactory::bubblePre)
      .Add("lifeTime", &BubbleFactory::lifeTime)
      .Method("Activate", &BubbleFactory::Activate);
}

void BubbleFactory::Activate() { StartRoutine(EmitLoop()); }

Routine BubbleFactory::EmitLoop() {
  co_await Seconds(delay);
  // Each loop restarts its own group: a group still running when the next starts is cut.
  RoutineHandle group;
  while (true) {
    // With the defaults a group emits at 0, 0.5 and 1 s, well before the restart at 3 s. With
    // everyInterval at 2 the third bubble, due at 4 s, would be lost to that restart.
    if (group) StopRoutine(group);
    group = StartRoutine(EmitGroup());
    co_await Seconds(groupInterval);
  }
}

Routine BubbleFactory::EmitGroup() {
  for (int i = 0; i < creatNum; ++i) {
    EmitOne();
    co_await Seconds(everyInterval);
  }
}

void BubbleFactory::EmitOne() {
  // The opening is queued on track 0 rather than set, so one still playing is not cut short by the
  // next bubble.
  if (SkeletonAnimation* shell = shellAnim.Get())
    if (shell->State()) shell->State()->AddAnimation(0, "1", false, 0);
  if (!bubblePre) {
    Log::Error("BubbleFactory on '" + gameObject().name + "': no bubble template");
    return;
  }
  Transform* parent = father ? &father->transform() : nullptr;
  GameObject* bubble = world().Instantiate(*bubblePre, transform().position(), glm::quat(1, 0, 0, 0), parent);
  if (!bubble) return;
  if (lifeTime > 0) world().Destroy(bubble, lifeTime);
  // Setup is what starts the drift, so it has to follow the spawn; its last argument leaves
  // keepAlpha off, and the alpha tween plays too.
  if (BubbleShake* shake = bubble->GetComponent<BubbleShake>())
    shake->Setup(margin, speedH, speedV, false);
  else
    Log::Warning("BubbleFactory on '" + gameObject().name + "': the bubble has no BubbleShake; it stays put");
}

}  // namespace dino
