/*
 * Runs two independent routines during a round: one drops the rope's weights and then releases the
 * joints, the other is the base class's obstacle loop, which gets its pace from WindUp.
 */
#include "arenas/IndianArena2.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/physics/Rigidbody2D.h"

namespace dino {

void IndianArena2::StartHazards() {
  StartRoutine(RopeBreakSequence(), kRopeBreak, RoutineStart::ReplaceByName);
  StartObstacleLoop(0, 0);  // no first wait; the next cap test right after a shot
}

Routine IndianArena2::RopeBreakSequence() {
  if (ropeBalls.empty()) co_return;  // no rope to break
  // There is one more step than weights: with 3 weights and 8 s a step is 2 s, so they drop at 2,
  // 4 and 6 s and the rope snaps at 8 s.
  const float step = breakTime / static_cast<float>(ropeBalls.size() + 1);
  co_await Seconds(step);
  for (size_t i = 0; i < ropeBalls.size(); ++i) {
    if (GameObject* weight = ropeBalls[i].Get())
      if (!weight->GetComponent<Rigidbody2D>()) weight->AddComponent<Rigidbody2D>();  // it drops
    co_await Seconds(step);
  }
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("cord_break", false, 1, 1, {}, false);
  if (GameObject* rope = ropeAudioManage.Get()) world().Destroy(rope);
  for (const Ref<HingeJoint2D>& joint : breakJoints)
    if (HingeJoint2D* j = joint.Get()) j->SetEnabled(false);
}

Routine IndianArena2::WindUp() {
  co_await Seconds(kAim);
  // Looked up after the wait, so no raw pointer is kept across it; a missing cannon is logged and
  // the shot still follows.
  SkeletonAnimation* gun = spawnIndex < static_cast<int>(gunAnims.size()) ? gunAnims[spawnIndex].Get() : nullptr;
  if (gun && gun->State())
    gun->State()->AddAnimation(0, "1", false, 0);
  else
    Log::Warning(TypeName() + " on '" + gameObject().name + "': no cannon animation " + std::to_string(spawnIndex));
  co_await Seconds(kRecoil);
}

void IndianArena2::SpawnObstacle() {
  if (!FireObstacle(ballPre, "Obstacle_IndianBall", fireForce)) return;
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("level_2_connon", false, 1, 1, {}, false);
}

}  // namespace dino
