/*
 * Slides a row of posters one step sideways, on request or after an idle spell, and keeps the row
 * endless by carrying the end poster round. Update and Slide both set isMove before starting the
 * routine, so slides do not overlap. SlideRoutine tweens the posters, waits, lets WrapEnd reorder
 * them and then clears the flag.
 */
#include "frontend/PosterMove.h"

namespace dino {

void PosterMove::Describe(Fields<PosterMove>& f) {
  f.Add("_AniCurve", &PosterMove::aniCurve)
      .Add("MoveDis", &PosterMove::MoveDis)
      .Add("MoveTime", &PosterMove::MoveTime)
      .Add("autoInterval", &PosterMove::autoInterval);
}

void PosterMove::Update() {
  if (idleTime > autoInterval) {
    idleTime = 0;
    if (!isMove) {
      isMove = true;
      StartRoutine(SlideRoutine(-1), "SlideRoutine");
    }
  } else {
    idleTime += world().time().deltaTime;
  }
}

void PosterMove::Slide(int direction) {
  // Even a request dropped during a slide puts off the next automatic one.
  idleTime = 0;
  if (isMove) return;
  isMove = true;
  StartRoutine(SlideRoutine(direction), "SlideRoutine");
}

Routine PosterMove::SlideRoutine(int direction) {
  // Two posters or fewer never move (and the carousel stays marked busy).
  if (posterLists.size() <= 2) co_return;
  targets.clear();
  for (auto& ref : posterLists) {
    GameObject* poster = ref.Get();
    if (!poster) continue;
    const glm::vec3 p = poster->transform().localPosition();
    // With MoveDis 300 a poster at 0 goes to -300 for direction 1 and to 300 for -1, the direction
    // Update uses.
    const glm::vec3 target{p.x - float(direction * MoveDis), p.y, 0};
    targets.push_back(target);
    if (TweenPosition* tween = TweenPosition::Begin(poster, MoveTime, target)) tween->method = aniCurve;
  }
  // The extra 0.2 seconds lets the tweens settle before WrapEnd reads the positions.
  co_await Seconds(MoveTime + 0.2f);
  WrapEnd(direction);
  isMove = false;
}

// For direction 1 and a step of 300, posters at -300, 0 and 300 have slid to -600, -300 and 0. The
// leftmost then moves to 0 + 300, which restores the row.
void PosterMove::WrapEnd(int direction) {
  GameObject* smallest = nullptr;
  GameObject* largest = nullptr;
  for (auto& ref : posterLists) {
    GameObject* poster = ref.Get();
    if (!poster) continue;
    const float x = poster->transform().localPosition().x;
    if (!smallest || x < smallest->transform().localPosition().x) smallest = poster;
    if (!largest || x > largest->transform().localPosition().x) largest = poster;
  }
  // No posters, or all at the same x, leaves nothing to carry round.
  if (!smallest || smallest == largest) return;
  if (direction > 0) {
    const glm::vec3 end = largest->transform().localPosition();
    smallest->transform().SetLocalPosition({end.x + float(MoveDis), end.y, end.z});
  } else {
    const glm::vec3 end = smallest->transform().localPosition();
    largest->transform().SetLocalPosition({end.x - float(MoveDis), end.y, end.z});
  }
}

}  // namespace dino
