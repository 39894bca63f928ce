/*
 * Makes a snowman react to the player's car. Start hooks two handlers onto the snowman's trigger
 * events; each switches the looping animation, starts or stops the jump sounds by name and flips
 * snowManActive. That flag pairs the events, so a repeated enter or exit changes nothing.
 */
#include "arenas/IceMountainArenaTeach.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "objects/Collider2DEvent.h"
#include "objects/SnowMan.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

namespace {
constexpr const char* kJumpSounds = "SnowManJumpSounds";
}

void IceMountainArenaTeach::Start() {
  TeachArena::Start();
  GameObject* man = snowMan.Get();
  if (!man) {
    Log::Warning("IceMountainArenaTeach on '" + gameObject().name + "': no snowman");
    return;
  }
  // The callbacks live on the snowman's relay, so they test this reference in case the script is
  // gone by the time they run.
  Ref<IceMountainArenaTeach> self(this);
  Collider2DEvent* relay = Collider2DEvent::GetOrAdd(man);
  relay->Event_TriggerEnter2D = [self](GameObject* s, Collider2D* c) {
    if (self) self->OnSnowManEnter(s, c);
  };
  relay->Event_TriggerExit2D = [self](GameObject* s, Collider2D* c) {
    if (self) self->OnSnowManExit(s, c);
  };
}

Routine IceMountainArenaTeach::OpenArena(int index) {
  return OpenTutorial(index, "bgm_level_1&2", "level_2_background");
}

void IceMountainArenaTeach::SetSnowManAnimation(const char* name) {
  GameObject* man = snowMan.Get();
  if (!man) return;
  SkeletonAnimation* skeleton = nullptr;
  // The skeleton held by SnowMan comes first; the search through the children is the fallback.
  if (auto* figure = man->GetComponent<SnowMan>()) skeleton = figure->skeletonAnimation.Get();
  if (!skeleton) skeleton = man->GetComponentInChildren<SkeletonAnimation>(true);
  if (skeleton && skeleton->State()) skeleton->State()->SetAnimation(0, name, true);
}

void IceMountainArenaTeach::OnSnowManEnter(GameObject*, Collider2D* other) {
  if (!other || other->gameObject().name != "Player" || snowManActive) return;
  SetSnowManAnimation("tiao");
  StartRoutine(SnowManJumpSounds(), kJumpSounds, RoutineStart::ReplaceByName);
  snowManActive = true;
}

void IceMountainArenaTeach::OnSnowManExit(GameObject*, Collider2D* other) {
  if (!other || other->gameObject().name != "Player" || !snowManActive) return;
  SetSnowManAnimation("daiji");
  StopRoutine(kJumpSounds);
  snowManActive = false;
}

Routine IceMountainArenaTeach::SnowManJumpSounds() {
  // Sounds fall 0.2 s, 0.89 s, 1.58 s and so on after entry; the loop has no end of its own, so
  // the exit handler stops it by name.
  co_await Seconds(kFirstJump);
  while (true) {
    if (MgrAudio* audio = App::GetAudio())
      audio->PlayRandom({"snowman_jump1", "snowman_jump2", "snowman_jump3", "snowman_jump4"}, false);
    co_await Seconds(kJumpEvery);
  }
}

}  // namespace dino
