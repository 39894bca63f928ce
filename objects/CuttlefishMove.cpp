/*
 * StartMove turns the named path into pathPoints and starts SwimPath, which repeats its legs for
 * as long as it runs. On each leg it plays a dart, turns the object until its up axis points at
 * the leg's end, then hands the movement to a tween. The tween reports back by name through
 * OnMoveComplete, which sets arrived and lets the routine go on.
 */
#include "objects/CuttlefishMove.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"

namespace dino {

void CuttlefishMove::Describe(Fields<CuttlefishMove>& f) {
  f.Add("time", &CuttlefishMove::time)
      .Add("pathName", &CuttlefishMove::pathName)
      .Add("anim", &CuttlefishMove::anim)
      .Method("StartMove", &CuttlefishMove::StartMove)
      .Method("OnMoveComplete", &CuttlefishMove::OnMoveComplete);
}

void CuttlefishMove::StartMove() {
  auto points = TweenPath::Points(world(), pathName);
  if (!points || points->size() < 2) {
    Log::Warning("CuttlefishMove: path '" + pathName + "' needs at least two points; " + gameObject().name +
                 " stays still");
    return;
  }
  pathPoints = std::move(*points);
  StartRoutine(SwimPath(), "SwimPath", RoutineStart::ReplaceByName);
}

void CuttlefishMove::PlayDart(bool queued) {
  SkeletonAnimation* a = anim.Get();
  if (!a || !a->State()) return;
  if (queued)
    a->State()->AddAnimation(0, "1", false, 0);
  else
    a->State()->SetAnimation(0, "1", false);
}

namespace {
// Angle in degrees between two 2D directions (0 when either is zero).
float AngleBetween(glm::vec2 a, glm::vec2 b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return 0;
  // Rounding can push the cosine just past 1, where acos gives NaN; the turning loop's comparison
  // would then fail and end the turn early.
  const float c = glm::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
  return glm::degrees(std::acos(c));
}
}  // namespace

Routine CuttlefishMove::SwimPath() {
  size_t i = 0;
  while (true) {
    // The last point starts no leg: with 4 points the legs are i = 0, 1 and 2, and at i = 3 the
    // object jumps back to point 0 with its turn reset.
    if (i + 1 >= pathPoints.size()) {
      i = 0;
      transform().SetPosition(pathPoints[0]);
      transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    const glm::vec3 legStart = pathPoints[i], legEnd = pathPoints[i + 1];
    // Cleared before the tween starts, so the wait below is for this leg and not satisfied by the
    // last one.
    arrived = false;
    PlayDart(false);
    co_await Seconds(0.2f);

    const glm::vec2 v = glm::vec2(legEnd - transform().position());
    // Legs 0 and 2 turn clockwise, every other leg the other way, whichever is shorter.
    const float sign = (i == 0 || i == 2) ? -1.f : 1.f;
    // The aimed window is 2 degrees wide, so one step must turn less than that: at a step of 0.02
    // s it turns 0.8 degrees and cannot jump over it.
    while (AngleBetween(glm::vec2(transform().up()), v) > kAimed) {
      transform().Rotate({0, 0, sign * kTurnSpeed * world().time().fixedDeltaTime});
      co_await PhysicsStep();
    }

    PlayDart(true);
    co_await Seconds(0.6f);
    if (!Tween::MoveTo(&gameObject(), Hash("path", std::vector<glm::vec3>{legStart, legEnd}, "time", time,
                                           "easeType", "easeOutExpo", "oncomplete", "OnMoveComplete"))) {
      transform().SetPosition(legEnd);  // no tween: arrive anyway rather than wait forever
      arrived = true;
    }
    co_await Until([this] { return arrived; });
    ++i;
    co_await PhysicsStep();
  }
}

}  // namespace dino
