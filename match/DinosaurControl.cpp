/*
 * Runs a driver's animation, voice and exit from the car as named sequences over one skeletal
 * track. PlayEmotion replaces the current animation and hands back to an endless idle sequence,
 * except for Out, which ends all further emotions. PopOut latches its request, and PopOutSteps
 * then waits for Start, detaches the driver, plays Out, starts the rise and reports after a fixed
 * time. The rise and the report run side by side: OnRiseFinished follows the first tween's end and
 * Report follows the clock, so a missing tween does not hold up the report.
 */
#include "match/DinosaurControl.h"

#include "core/App.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrAudio.h"

namespace dino {

namespace {
constexpr int kTrack = 0;
constexpr float kRiseHeight = 8;
constexpr float kRiseTime = 0.8f;
constexpr float kBobDepth = 0.4f;
constexpr float kBobTime = 1.5f;
constexpr float kPopDelay = 1;
// The report comes 1.8 s after the driver leaves the car, whatever the rise did.
constexpr float kReportAfterPop = 1.8f;
constexpr float kVoiceSpacing = 1.5f;

// GlobalFuncManager's set-up, for a scene that lacks one.
void SetupPopTween(GlobalFuncManager* helpers, TweenPosition* tween, const glm::vec3& from, const glm::vec3& to,
                   TweenStyle style, float duration) {
  if (helpers) {
    helpers->SetupTween(tween, from, to, style, 0, duration, true, true);
    return;
  }
  tween->from = from;
  tween->to = to;
  tween->style = style;
  tween->delay = 0;
  tween->duration = duration;
  GlobalFuncManager::PlayTweenForward(tween);
}
}  // namespace

void DinosaurControl::Describe(Fields<DinosaurControl>& f) {
  f.Add("dinoSprite", &DinosaurControl::dinoSprite)
      .Add("dinosaurSpine", &DinosaurControl::dinosaurSpine)
      .Add("spineBase", &DinosaurControl::spineBase)
      .Add("driverUserType", &DinosaurControl::driverUserType)
      .Add("playPopVoice", &DinosaurControl::playPopVoice)
      .Method("HideDriver", &DinosaurControl::HideDriver)
      .Method("SetSpineVisible", &DinosaurControl::SetSpineVisible);
}

void DinosaurControl::Start() {
  // The component order decides the roles, so the rise tween must come before the bob tween on the
  // object.
  popTweens.clear();
  for (TweenPosition* t : gameObject().GetComponents<TweenPosition>()) popTweens.emplace_back(t);
  if (!dinosaurSpine) Log::Warning("DinosaurControl on '" + gameObject().name + "': no skeletal animation set");
  started_ = true;
}

SkeletonAnimationState* DinosaurControl::SpineState() {
  SkeletonAnimation* spine = dinosaurSpine.Get();
  return spine ? spine->State() : nullptr;
}

void DinosaurControl::Init(CarUserType userType) { driverUserType = userType; }

void DinosaurControl::SetSpineVisible(bool visible) {
  if (spineBase) spineBase->SetActive(visible);
  if (dinoSprite) dinoSprite->SetActive(!visible);
  if (visible) PlayEmotion(DinosaurEmotion::Idle);
}

void DinosaurControl::HideDriver() {
  if (spineBase) spineBase->SetActive(false);
  if (dinoSprite) dinoSprite->SetActive(false);
}

void DinosaurControl::SetSortingOrder(int order) {
  if (SkeletonAnimation* spine = dinosaurSpine.Get()) spine->sortingOrder = order;
}

// The idle sequence is stopped first so that it cannot queue a blink behind the new emotion. The
// Idle case leaves the track alone, which lets a running breath continue; the others clear it,
// dropping queued entries too.
void DinosaurControl::PlayEmotion(DinosaurEmotion emotion) {
  if (!emotionsEnabled) return;
  StopRoutine("Idle");
  SkeletonAnimationState* state = SpineState();
  if (emotion != DinosaurEmotion::Idle && state) state->ClearTracks();
  switch (emotion) {
    case DinosaurEmotion::Idle:
      break;
    case DinosaurEmotion::Happy:
      if (state) state->SetAnimation(kTrack, "kaichekaixin", false);
      if (!voiceBusy && driverUserType == CarUserType::Player) StartRoutine(HappyVoice(), "HappyVoice");
      break;
    case DinosaurEmotion::Angry:
      if (state) state->SetAnimation(kTrack, "kaicheshengqi", false);
      break;
    case DinosaurEmotion::Crash:
      if (state) state->SetAnimation(kTrack, "zhuangcheshi", false);
      break;
    case DinosaurEmotion::Out:
      if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot("shoot_off", 1, 1, false);
      if (state) {
        state->SetAnimation(kTrack, "tanchu", false);
        state->AddAnimation(kTrack, "tanchu2", true, 0);
      }
      // Out returns before StartIdle: its second animation loops, and with emotions off no later
      // PlayEmotion call can replace it.
      emotionsEnabled = false;
      return;
  }
  // Every one-off emotion breathes again once it has played.
  StartIdle();
}

void DinosaurControl::StartIdle() { StartRoutine(IdleLoop(), "Idle"); }

// Queued entries behind a loop start only at the end of its cycle, so a blink and a breath
// (3.2 s of animation) can take longer than the wait between them: queue only onto an
// empty queue, or the backlog grows for as long as the driver idles.
Routine DinosaurControl::IdleLoop() {
  if (SkeletonAnimationState* state = SpineState()) {
    const TrackEntry* current = state->GetCurrent(kTrack);
    // Breathing counts as running only with nothing queued behind it; otherwise a breath is
    // appended, so a one-off emotion plays through before it.
    bool breathing = current && current->loop && current->Name() == "chelihuxi" && state->QueuedCount(kTrack) == 0;
    if (!breathing) state->AddAnimation(kTrack, "chelihuxi", true, 0);
  }
  co_await Seconds(static_cast<float>(world().random().Range(2, 5)));
  while (true) {
    SkeletonAnimationState* state = SpineState();
    if (state && state->QueuedCount(kTrack) == 0) {
      state->AddAnimation(kTrack, "chelihuxizhayan", false, 0);
      state->AddAnimation(kTrack, "chelihuxi", true, 0);
    }
    co_await Seconds(static_cast<float>(world().random().Range(2, 5)));
  }
}

Routine DinosaurControl::HappyVoice() {
  // The flag covers 1.5 s, whether or not a clip was started, so happy emotions in quick
  // succession give at most one voice line.
  voiceBusy = true;
  if (MgrAudio* audio = App::GetAudio()) {
    if (!audio->IsPlaying("aha_1") && !audio->IsPlaying("aha_2") && !audio->IsPlaying("aha_3"))
      audio->PlayRandom({"aha_1", "aha_2", "aha_3"}, false);
  }
  co_await Seconds(kVoiceSpacing);
  voiceBusy = false;
}

void DinosaurControl::PopOut(const std::string& carName, PopDone onDone, bool playVoice) {
  if (popStarted_) {
    // The driver pops once; a later call can only bring the report the first one lacked.
    if (onDone && !onPopDone) {
      popCarName = carName;
      onPopDone = std::move(onDone);
      // The report went out before any callback was there, so it is repeated now for the late one.
      if (popReported_) Report();
    } else {
      Log::Info("DinosaurControl on '" + gameObject().name + "': already popped out, PopOut ignored");
    }
    return;
  }
  popStarted_ = true;
  popCarName = carName;
  onPopDone = std::move(onDone);
  playPopVoice = playVoice;
  StartPopOut();
}

void DinosaurControl::StartPopOut() {
  // An inactive driver pops out when it is enabled again.
  if (gameObject().activeInHierarchy()) StartRoutine(PopOutSteps(), "PopOut");
}

void DinosaurControl::OnEnable() {
  // Covers a driver that was inactive at PopOut as well as one switched off midway; the sequence
  // runs from its beginning, including the delay.
  if (popStarted_ && !popReported_ && !IsRoutineRunning("PopOut")) StartPopOut();
}

void DinosaurControl::Report() {
  // Set before the callback runs, so a re-enable from inside it does not start the pop-out again.
  popReported_ = true;
  if (!onPopDone) return;
  PopDone done = onPopDone;  // the callback may start the next round and reach back here
  done(popCarName);
}

// With Start already done, Out and the rise begin at 1 s, the rise ends at about 1.8 s and the
// report comes at 2.8 s.
Routine DinosaurControl::PopOutSteps() {
  // A driver whose template is still being set up pops once it has started.
  if (!started_) co_await Until([this] { return started_; });
  co_await Seconds(kPopDelay);

  GlobalFuncManager* helpers = GlobalFuncManager::Instance();
  if (helpers) {
    // Off the car, the driver no longer shares its movement or rotation.
    // FightSceneManager::ClearArena destroys this parent's children, so the driver goes with its
    // round.
    transform().SetParent(&helpers->transform(), true);
    transform().SetLocalEulerAngles({0, 0, 0});
  } else {
    Log::Error("DinosaurControl on '" + gameObject().name + "': no GlobalFuncManager, the driver stays in its car");
  }
  PlayEmotion(DinosaurEmotion::Out);

  TweenPosition* rise = popTweens.size() >= 2 ? popTweens[0].Get() : nullptr;
  if (rise && popTweens[1]) {
    // Read after the change of parent, because the tween's ends are local positions: a y of 2 here
    // rises to 10.
    glm::vec3 p = transform().localPosition();
    SetupPopTween(helpers, rise, p, p + glm::vec3(0, kRiseHeight, 0), TweenStyle::Once, kRiseTime);
    // A restarted pop-out would otherwise leave two callbacks and run OnRiseFinished twice.
    if (riseCallback_) rise->onFinished.Remove(riseCallback_);
    riseCallback_ = rise->onFinished.Add([this] { OnRiseFinished(); });
  } else {
    Log::Error("DinosaurControl on '" + gameObject().name + "': needs two position tweens (rise, bob), has " +
               std::to_string(popTweens.size()) + "; no rise");
  }

  co_await Seconds(kReportAfterPop);
  Report();
}

void DinosaurControl::OnRiseFinished() {
  if (playPopVoice) {
    if (MgrAudio* audio = App::GetAudio()) {
      if (driverUserType == CarUserType::Player)
        audio->PlaySound("ai", false, 1, 1, {}, false);
      else
        audio->PlaySound("yeah", false, 1, 1, {}, false);
    }
  }
  if (!popTweens.empty() && popTweens[0]) popTweens[0]->onFinished.Remove(riseCallback_);
  riseCallback_ = 0;
  TweenPosition* bob = popTweens.size() >= 2 ? popTweens[1].Get() : nullptr;
  if (!bob) return;
  // The bob swings between the height the rise reached and 0.4 below it.
  glm::vec3 p = transform().localPosition();
  SetupPopTween(GlobalFuncManager::Instance(), bob, p, p - glm::vec3(0, kBobDepth, 0), TweenStyle::PingPong, kBobTime);
}

}  // namespace dino
