/*
 * Watches for a crowd of car colliders and answers with a timed release of red-packet bubbles.
 * WatchGate tests the cool-down and CarsNear at a fixed step and calls Open, which plays the sound
 * and animations and starts ReleasePackets; that routine calls ReleaseOne for each bubble. The
 * watch and the releases run under separate names, so stopping the watch leaves a release running.
 */
#include "match/RedPacketGate.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "match/FightSceneManager.h"
#include "match/PropCell.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/Tween.h"

namespace dino {

namespace {
constexpr const char* kWatch = "WatchGate";
constexpr const char* kRelease = "ReleasePackets";
}  // namespace

void RedPacketGate::Describe(Fields<RedPacketGate>& f) {
  f.Add("skel_gate", &RedPacketGate::skel_gate)
      .Add("skel_light", &RedPacketGate::skel_light)
      .Add("redPacket", &RedPacketGate::redPacket)
      .Add("propBase", &RedPacketGate::propBase)
      .Add("CD", &RedPacketGate::CD)
      .Add("startDelay", &RedPacketGate::startDelay)
      .Add("createPositionCentre", &RedPacketGate::createPositionCentre)
      .Add("createOffset", &RedPacketGate::createOffset)
      .Add("speedRange", &RedPacketGate::speedRange)
      .Add("createInterval", &RedPacketGate::createInterval);
}

// Starting again replaces the running watch, which also restarts the cool-down.
void RedPacketGate::StartGateWatch() { StartRoutine(WatchGate(), kWatch, RoutineStart::ReplaceByName); }

void RedPacketGate::StopGateWatch() { StopRoutine(kWatch); }

bool RedPacketGate::CarsNear() const {
  const glm::vec3 p = transform().position();
  const int carLayer = world().Layers().NameToLayer("Car");
  // A negative layer number cannot be used as a shift count for the mask below.
  if (carLayer < 0) return false;
  return Physics2D::OverlapCircleAll({p.x, p.y}, kNearRadius, 1u << carLayer).size() > 1;
}

Routine RedPacketGate::WatchGate() {
  // The start of the watch counts as an opening, so the first real one also waits out CD. With CD
  // at 10, a look after 9.8 s is refused and one after 10.3 s may open.
  lastOpenTime = static_cast<float>(world().time().time);
  while (true) {
    co_await Seconds(kLookEvery);
    const float now = static_cast<float>(world().time().time);
    if (now - lastOpenTime > CD && CarsNear()) {
      lastOpenTime = now;
      Open();
    }
  }
}

void RedPacketGate::Open() {
  if (MgrAudio* audio = App::GetAudio()) audio->PlaySound("door_open_close", false, 1, 1, {}, false);
  for (SkeletonAnimation* skel : {skel_gate.Get(), skel_light.Get()})
    if (skel && skel->State()) skel->State()->SetAnimation(0, "open1", false);
  // Releases may overlap when the cool-down is shorter than one.
  StartRoutine(ReleasePackets(), kRelease);
}

Routine RedPacketGate::ReleasePackets() {
  co_await Seconds(startDelay);
  if (FightSceneManager::isStageOver()) co_return;
  // The bound is drawn anew before every bubble.
  for (int i = 0; i < world().random().Range(5, 8); ++i) {
    ReleaseOne();
    co_await Seconds(createInterval);
  }
}

void RedPacketGate::ReleaseOne() {
  GameObject* base = propBase.Get();
  if (!base || !redPacket) {
    Log::Error("RedPacketGate on '" + gameObject().name + "': no " + (base ? "bubble template" : "propBase") +
               "; a red packet skipped");
    return;
  }
  GameObject* bubble = world().Instantiate(*redPacket, &base->transform());
  if (!bubble) return;
  PropCell* cell = bubble->GetComponent<PropCell>();
  if (!cell) {
    Log::Error("RedPacketGate on '" + gameObject().name + "': the bubble template has no PropCell");
    world().Destroy(bubble);
    return;
  }
  Random& random = world().random();
  PropSpawn spawn;
  spawn.kind = PropType::Prop_Redpacket;
  spawn.pos.x = createPositionCentre.x + random.Range(-createOffset, createOffset);
  // The spread is half as high as it is wide: an offset of 2 gives up to 2 units sideways but 1 up
  // or down.
  spawn.pos.y = createPositionCentre.y + random.Range(-createOffset, createOffset) * 0.5f;
  spawn.speed = random.Range(speedRange.x, speedRange.y);
  // The bubble's callback may run after the gate is gone, so it holds a Ref and checks it instead
  // of keeping a bare pointer.
  Ref<RedPacketGate> self(this);
  cell->InitBubble(spawn, [self](PropType kind, GameObject* car) {
    if (RedPacketGate* gate = self.Get()) gate->OnPacketTaken(kind, car);
  });
  // After InitBubble, which starts the bubble's wobble at full size: the grow-in from nothing
  // must have the last word.
  bubble->transform().SetLocalScale({0, 0, 0});
  Tween::ScaleTo(bubble, Hash("scale", glm::vec3(kBubbleScale), "time", kGrowTime));
}

}  // namespace dino
