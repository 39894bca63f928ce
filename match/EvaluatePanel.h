#pragma once
// The result panel after the third round: the picture for the stars won, the jingle, the
// review request, and a callback once the jingle has ended.
#include <functional>
#include <vector>

#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/ui/UITweener.h"

namespace dino {

class EvaluatePanel : public Behaviour {
 public:
  static constexpr float kSparkleTime = 0.4f;

  std::vector<Ref<TweenScale>> tweenScales;  // one per star, in order
  std::vector<Ref<GameObject>> pic;          // result pictures for 0..3 stars
  std::vector<Ref<GameObject>> starLittle;   // sparkles the animation flashes
  int starCount = 0;
  std::function<void()> onDone;

  static void Describe(Fields<EvaluatePanel>& f);

  void ShowResult(int stars, std::function<void()> done);
  // Called by the panel's animation.
  void ShowAction();
  void LittleStar(GameObject* sparkle);
  // The animation names a sparkle by its place in starLittle.
  void LittleStarAt(int index);

 private:
  Routine WaitJingle();
  Routine FlashSparkle(Ref<GameObject> sparkle);
};

}  // namespace dino
