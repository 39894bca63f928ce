/*
 * Moves a fish between from and to in world space, one physics step at a time. StartMove finds the
 * skeleton if none is set, hooks up a puffer's tap and starts SwimLoop. Each lap picks a direction
 * and facing, swims until LapOver, then jumps back to the start or swaps the two points.
 */
#include "objects/FishMove.h"

#include <utility>

#include "platform/ui/UIEventListener.h"

namespace dino {

void FishMove::Describe(Fields<FishMove>& f) {
  f.Add("moveType", &FishMove::moveType)
      .Add("from", &FishMove::from)
      .Add("to", &FishMove::to)
      .Add("speed", &FishMove::speed)
      .Add("isUsingPath", &FishMove::isUsingPath)
      .Add("pathName", &FishMove::pathName)
      .Add("fishType", &FishMove::fishType)
      .Add("anim", &FishMove::anim)
      .Method("StartMove", &FishMove::StartMove);
}

void FishMove::StartMove() {
  if (!anim && transform().childCount() > 0)
    anim = Ref<SkeletonAnimation>(transform().GetChild(0)->gameObject().GetComponent<SkeletonAnimation>());
  // StartMove may run again, so listening_ keeps it to one tap handler. The handler holds a Ref
  // and checks it, as the fish may be gone by the time of a tap.
  if (fishType == FishType::Puffer && !listening_) {
    listening_ = true;
    UIEventListener::Get(&gameObject())->onClick.Add([self = Ref<FishMove>(this)](GameObject* clicked) {
      if (FishMove* fish = self.Get()) fish->OnPufferTap(clicked);
    });
  }
  // Comes after the tap setup, so a puffer that uses a path still inflates.
  if (isUsingPath) return;
  StartRoutine(SwimLoop(), "SwimLoop", RoutineStart::ReplaceByName);
}

void FishMove::Face(int newFacing) {
  // The flip only reverses the sign of each child's x scale, so doing it twice for one direction
  // would turn the art back.
  if (newFacing == facing) return;
  for (Transform* child : transform().children()) {
    glm::vec3 s = child->localScale();
    s.x = -s.x;
    child->SetLocalScale(s);
  }
  facing = newFacing;
}

Routine FishMove::SwimLoop() {
  while (true) {
    // Each lap puts a puffer back to "shouyou", which ends its inflated look and makes it tappable
    // again.
    if (fishType == FishType::Puffer)
      if (SkeletonAnimation* a = anim.Get(); a && a->State()) a->State()->SetAnimation(0, "shouyou", true);
    const glm::vec2 d = LapDirection(from, to);
    Face(LapFacing(from, to));
    // Moved in world space, where the lap is measured: a turned or mirrored fish still heads
    // for its target.
    while (!LapOver(glm::vec2(transform().position()), from, to, kNear)) {
      const glm::vec2 step = d * speed * world().time().fixedDeltaTime;
      transform().SetPosition(transform().position() + glm::vec3(step, 0));
      co_await PhysicsStep();
    }
    // If a lap is over before its first step, the inner loop never waits; without this pause the
    // outer loop would not give control back.
    co_await NextFrame();
    if (moveType == MoveType::Reposition)
      transform().SetPosition({from.x, from.y, 0});
    else
      std::swap(from, to);
  }
}

void FishMove::OnPufferTap(GameObject*) {
  SkeletonAnimation* a = anim.Get();
  if (!a || !a->State()) return;
  const TrackEntry* current = a->State()->GetCurrent(0);
  // Taps count only during "shouyou", so one made while the puffer is inflating or inflated does
  // not restart the change.
  if (!current || current->Name() != "shouyou") return;
  a->State()->SetAnimation(0, "shoubian", false);
  a->State()->AddAnimation(0, "pangyou", true, 0);
}

}  // namespace dino
