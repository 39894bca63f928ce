#pragma once
// The page's poster carousel: every few seconds, or on a drag, all posters slide one step
// and the one pushed off an end jumps round to the other.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/ui/UITweener.h"

namespace dino {

class PosterMove : public Behaviour {
 public:
  TweenMethod aniCurve = TweenMethod::EaseInOut;  // "_AniCurve": easing of every slide
  std::vector<Ref<GameObject>> posterLists;       // "_PosterLists", in placing order
  int MoveDis = 532;
  float MoveTime = 1.f;
  std::vector<glm::vec3> targets;
  bool isMove = false;
  float autoInterval = 5.f;
  float idleTime = 0.f;

  static void Describe(Fields<PosterMove>& f);

  void Update() override;
  // +1 moves the posters left, -1 right.
  void Slide(int direction);
  Routine SlideRoutine(int direction);
  void WrapEnd(int direction);
};

}  // namespace dino
