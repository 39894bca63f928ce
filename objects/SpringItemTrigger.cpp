/*
 * Reacts to a car's touch according to `type`. OnTriggerEnter2D uses `triggered` as a latch: the
 * first touch calls SetOff, which unrolls the scrolls, rings the bell or starts the firework
 * routine. Later touches can only release the latch, and only for the bell and the fireworks.
 */
#include "objects/SpringItemTrigger.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "objects/ContactObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/PlatformServices.h"

namespace dino {


void SpringItemTrigger::Start() {
  if (type != SpringItemType::SpringScroll) return;
  auto* services = world().GetSystem<PlatformServices>();
  if (!services || services->App().Language() != SystemLanguage::ChineseTraditional) return;
  for (SkeletonAnimation* scroll : {skel_lightL.Get(), skel_lightR.Get()}) {
    if (!scroll) continue;
    // The skin name is set first because Initialize builds the skeleton with it.
    scroll->initialSkinName = "fanti";
    scroll->Initialize();
  }
}

void SpringItemTrigger::OnTriggerEnter2D(Collider2D* other) {
  if (!IsCarCollider(other)) return;
  // With a bell cool-down of 5 s and a ring at 10 s, a touch at 12 s does nothing, one at 16 s
  // re-arms, and one at 17 s rings.
  if (!triggered) {
    triggered = true;
    SetOff();
    return;
  }
  // Re-armed by a touch after the cool-down; that touch itself plays nothing.
  if (type == SpringItemType::Bell && Now() - bellTime > bellAudioCD) triggered = false;
  if (type == SpringItemType::Fireworks && Now() - fireworkTime > fireworkCD) triggered = false;
}

void SpringItemTrigger::SetOff() {
  switch (type) {
    case SpringItemType::Bell:
      if (MgrAudio* audio = App::GetAudio()) audio->PlayRandom({"bell_smal1", "bell_smal2"}, false);
      bellTime = Now();
      break;
    case SpringItemType::Fireworks:
      StartRoutine(FireworkSequence(), "FireworkSequence");
      // Taken as the row starts, so the cool-down includes the time the fireworks need to go off.
      fireworkTime = Now();
      break;
    case SpringItemType::SpringScroll: Unroll(); break;
  }
}

void SpringItemTrigger::Unroll() {
  if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot("couplet", 1, 1, false);
  for (SkeletonAnimation* scroll : {skel_lightL.Get(), skel_lightR.Get()}) {
    if (!scroll || !scroll->State()) continue;
    scroll->timeScale = 1;
    scroll->State()->SetAnimation(0, dropAnimationName, false);
    // Queued behind the drop on the same track, so the loop begins once the scroll is down.
    scroll->State()->AddAnimation(0, loopAnimationName, true);
  }
  for (const Ref<GameObject>& pieces : piecesParticles)
    if (GameObject* o = pieces.Get()) o->SetActive(true);
}

Routine SpringItemTrigger::FireworkSequence() {
  // Taken once: the list is scene data and stays as it is while they go off.
  const std::vector<Ref<SkeletonAnimation>> row = fireworks;
  for (const Ref<SkeletonAnimation>& firework : row) {
    if (SkeletonAnimation* f = firework.Get(); f && f->State())
      f->State()->SetAnimation(0, std::to_string(world().random().Range(2, 3)) + "fa", false);
    if (MgrAudio* audio = App::GetAudio()) audio->PlayRandom({"firework1", "firework2"}, false);
    // Waits even after a firework whose reference is gone, so the rhythm of the row is kept.
    co_await Seconds(fireInterval);
  }
}

}  // namespace dino
