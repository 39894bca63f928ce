/*
 * Moves an object between from and to in its parent's space, one physics step at a time. StartMove
 * starts MoveLoop, or restarts it, which queues the animation, waits out the delay at from and
 * then runs laps, with Face mirroring the art whenever the direction changes.
 */
#include "objects/MoveLocal.h"

#include <utility>

namespace dino {

void MoveLocal::Describe(Fields<MoveLocal>& f) {
  f.Add("moveType", &MoveLocal::moveType)
      .Add("from", &MoveLocal::from)
      .Add("to", &MoveLocal::to)
      .Add("speed", &MoveLocal::speed)
      .Add("delay", &MoveLocal::delay)
      .Add("skeletonAnimation", &MoveLocal::skeletonAnimation)
      .Add("animationName", &MoveLocal::animationName)
      .Add("isFatherScale", &MoveLocal::isFatherScale)
      .Method("StartMove", &MoveLocal::StartMove);
}

void MoveLocal::StartMove() { StartRoutine(MoveLoop(), "MoveLoop", RoutineStart::ReplaceByName); }

void MoveLocal::Face(int newFacing) {
  if (newFacing == facing) return;
  auto flip = [](Transform& t) {
    glm::vec3 s = t.localScale();
    s.x = -s.x;
    t.SetLocalScale(s);
  };
  // Mirroring the object itself carries its children along, so just one of the two is flipped;
  // doing both would cancel out on the children.
  if (isFatherScale) {
    flip(transform());
  } else {
    for (Transform* child : transform().children()) flip(*child);
  }
  facing = newFacing;
}

Routine MoveLocal::MoveLoop() {
  if (SkeletonAnimation* a = skeletonAnimation.Get(); a && a->State() && !animationName.empty())
    a->State()->AddAnimation(0, animationName, true, 0);
  // Laps that swap do so in the fields themselves, so a restart after one such lap begins at the
  // point first given as to.
  transform().SetLocalPosition({from.x, from.y, 0});
  co_await Seconds(delay);
  while (true) {
    const glm::vec2 d = LapDirection(from, to);
    Face(LapFacing(from, to));
    // Moved in the parent's space, where the lap is measured, so neither the object's own
    // turn nor a mirrored scale sends it elsewhere.
    while (!LapOver(glm::vec2(transform().localPosition()), from, to, kNear)) {
      glm::vec3 p = transform().localPosition();
      p += glm::vec3(d * speed * world().time().fixedDeltaTime, 0);
      transform().SetLocalPosition(p);
      co_await PhysicsStep();
    }
    // Gives up control at least once per lap, even when the lap is over before its first step.
    co_await NextFrame();
    if (moveType == MoveType::Reposition)
      transform().SetLocalPosition({from.x, from.y, 0});
    else
      std::swap(from, to);
  }
}

}  // namespace dino
