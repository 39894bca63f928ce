/*
 * Times the saucer and the stage lasers with two named routines. The saucer routine steers tween
 * components and waits out their durations, so each wait has to match the tween before it. Both
 * the descent and the reset rely on the start position, which is read once. The laser timer can
 * launch the saucer routine itself, so the two need separate names.
 */
#include "arenas/SpaceArena.h"

#include "core/App.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrAudio.h"
#include "objects/BreakStage.h"
#include "platform/physics/BuoyancyEffector2D.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

const glm::vec3 SpaceArena::kBeamClosed{0, 2.6f, 1};
const glm::vec3 SpaceArena::kBeamOpen{1, 2.6f, 1};
const glm::vec3 SpaceArena::kBeamPulse{1, 2.4f, 1};

namespace {

void Play(const char* clip, bool loop) {
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound(clip, loop, 1, 1, {}, false);
}

}  // namespace

std::string SpaceArena::Where() const { return TypeName() + " on '" + gameObject().name + "'"; }

Routine SpaceArena1::OpenArena(int index) { return OpenWithMusic(index, "bgm_level_3&4", "level_4_background"); }

void SpaceArena::Start() { ReadUfoStart(); }

void SpaceArena::ReadUfoStart() {
  // Read only once: after the descent the base is elsewhere, and a second reading would make that
  // place the new start.
  if (!HasSaucer() || startRead_) return;
  if (TweenPosition* base = UFOBasePosition.Get()) {
    ufoStartPos = base->transform().localPosition();
    startRead_ = true;
  } else {
    Log::Error(Where() + ": no saucer base (UFOBasePosition); no saucer this round");
  }
}

void SpaceArena::OnDisable() {
  if (!HasSaucer()) return;
  // Stopping the hazards ends only the routines, so the looping engine sound is silenced here.
  if (MgrAudio* audio = App::GetAudio(); audio && audio->GetSource(kEngine) && audio->IsPlaying(kEngine))
    audio->StopSound(kEngine);
  StopAllRoutines();
}

void SpaceArena::SetLift(bool on) {
  if (BuoyancyEffector2D* lift = effect.Get()) lift->SetEnabled(on);
}

void SpaceArena::ResetSaucer() {
  ReadUfoStart();  // a reset before the first frame still knows the start
  TweenPosition* base = UFOBasePosition.Get();
  if (base) {
    base->ResetToBeginning();
    base->SetEnabled(false);
  }
  if (GameObject* beam = UFOLight.Get()) beam->transform().SetLocalScale(kBeamClosed);
  SetLift(false);
  // Placed last, so the stored start overrides any position the rewound tween leaves behind.
  if (base && startRead_) base->transform().SetLocalPosition(ufoStartPos);
}

void SpaceArena::StartUfoCycle(bool startWait) {
  // A running cycle is ended before the checks, so a failed start leaves no old one behind.
  StopRoutine(kUfoCycle);
  if (!UFOBasePosition || !UFOLightScale) {
    Log::Error(Where() + ": the saucer lacks its base or beam tween; no saucer this round");
    return;
  }
  if (!GlobalFuncManager::Instance()) {
    Log::Error(Where() + ": no GlobalFuncManager in the scene; no saucer this round");
    return;
  }
  StartRoutine(UfoCycle(startWait), kUfoCycle);
}

void SpaceArena::StartStageLaserTimer() {
  StopRoutine(kStageLaserTimer);
  // A missing stage is only logged: the timer must still run, because in an arena with a saucer it
  // also brings that in.
  if (!breakStage) Log::Error(Where() + ": no stage to break");
  StartRoutine(StageLaserTimer(), kStageLaserTimer);
}

Routine SpaceArena::UfoCycle(bool startWait) {
  if (startWait) co_await Seconds(UFOStartTime);
  // Held as references and tested again after the waits, since the objects may be destroyed while
  // the routine sleeps.
  Ref<TweenPosition> base = UFOBasePosition;
  Ref<TweenScale> beam = UFOLightScale;
  auto tweens = [] { return GlobalFuncManager::Instance(); };
  if (!base || !beam || !tweens()) co_return;

  // Down from the sky.
  tweens()->SetupTween(base.Get(), ufoStartPos, ufoStartPos - glm::vec3(0, kDescent, 0), TweenStyle::Once, 0.1f, 3,
                       true, true);
  Play("ufo_come", false);
  Play(kEngine, true);
  if (SkeletonAnimation* anim = UFOAnim.Get(); anim && anim->State()) anim->State()->AddAnimation(0, "zuoyou", true, 0);
  // Covers the 0.1 s delay and the 3 s descent, so the position read next is the settled one.
  co_await Seconds(3.1f);

  // A step aside, bobbing from now on.
  if (!base || !tweens()) co_return;
  glm::vec3 p = base->transform().localPosition();
  tweens()->SetupTween(base.Get(), p, p + glm::vec3(kSideStep, 0, 0), TweenStyle::Once, 0.1f, 2.5f, true, true);
  if (TweenPosition* bob = UFOTweenPosition.Get())
    tweens()->SetupTween(bob, {0, 0, 0}, {0, 0.8f, 0}, TweenStyle::PingPong, 0, 0.8f, true, true);
  co_await Seconds(2.6f);

  // To and fro over the arena.
  if (!base || !tweens()) co_return;
  // From a start at x = 0 the side step ends at 15, so the patrol swings between 15 and -15.
  p = base->transform().localPosition();
  tweens()->SetupTween(base.Get(), p, p - glm::vec3(kPatrol, 0, 0), TweenStyle::PingPong, 0.1f, 5, true, true);
  co_await Seconds(5.1f);
  // The two waits cover one leg out and one back, so the first beam opens near the side where the
  // patrol began. That is 3.1 + 2.6 + 5.1 + 5 = 15.8 s after the descent starts.
  co_await Seconds(5);

  // With a hold of 3 s, one round takes 0.8 + 3 + 0.8 + 5 = 9.6 s. The last 5 s are one patrol
  // leg, so the beam opens near alternate ends.
  while (base && beam && tweens()) {
    base->SetEnabled(false);  // stops where it is
    tweens()->SetupTween(beam.Get(), kBeamClosed, kBeamOpen, TweenStyle::Once, 0, 0.8f, true, true);
    co_await Seconds(0.8f);
    if (!beam || !tweens()) co_return;

    Play("ufo_absorb", false);
    tweens()->SetupTween(beam.Get(), kBeamOpen, kBeamPulse, TweenStyle::PingPong, 0, 0.8f, true, true);
    GlobalFuncManager::PlayTweenForward(UFOLightAlpha.Get());
    SetLift(true);
    co_await Seconds(UFOWaitTime);
    if (!beam || !tweens()) co_return;

    SetLift(false);
    tweens()->SetupTween(beam.Get(), kBeamClosed, kBeamOpen, TweenStyle::Once, 0, 0.8f, true, false);
    Play("ufo_release", false);
    co_await Seconds(0.8f);
    if (!base) co_return;

    if (TweenAlpha* flicker = UFOLightAlpha.Get()) flicker->SetEnabled(false);
    base->SetEnabled(true);  // the patrol goes on from where it stopped
    co_await Seconds(5);
  }
}

Routine SpaceArena::StageLaserTimer() {
  co_await Seconds(laserTime);
  if (BreakStage* stage = breakStage.Get()) stage->Activate();
  if (!HasSaucer()) co_return;
  // With laserTime at 10 the saucer sets out 11.5 s into the round, and passing false skips
  // UFOStartTime.
  co_await Seconds(kUfoAfterLasers);
  StartUfoCycle(false);
}

}  // namespace dino
