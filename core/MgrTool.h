#pragma once
// Small timed jobs for objects that may not live long enough to run them: delayed calls,
// end-of-frame calls, random repeaters and button bounces. They run on the persistent app
// object and are all stopped at every scene release.
#include <functional>
#include <vector>

#include "platform/object/World.h"

namespace dino {

struct RandomRepeater {
  Ref<GameObject> target;
  std::function<void()> action;
  std::function<void(float)> valueAction;
  float elapsed = 0;
  float interval = 0;
  float minInterval = 0;
  float maxInterval = 0;
};

class MgrTool : public Behaviour {
 public:
  void DelayCall(float delay, std::function<void()> action);
  Routine WaitThenCall(float delay, std::function<void()> action);
  void CallAtEndOfFrame(std::function<void()> action);
  void AddRandomRepeater(GameObject* target, std::function<void()> action, float minInterval, float maxInterval);
  void AddRandomRepeater(GameObject* target, std::function<void(float)> valueAction, float minInterval,
                         float maxInterval);
  void StopAll();

  void PunchScale(GameObject* object, float duration, float factor);
  void Bounce(GameObject* object, float delay);
  void SoftBounce(GameObject* object, float delay);
  void DropInto(GameObject* parent, GameObject* object, GameObject* shaker, float height, float duration, float delay,
                std::function<void()> done);
  // A whole number from min to max-1 other than except; min (with an error line) when the
  // range holds no other value.
  int RandomExcept(int min, int max, int except);
  void DisableGestures(bool flag);
  void EnableGestures(bool flag);

  const std::vector<RandomRepeater>& repeaters() const { return repeaters_; }
  void Update() override;

 private:
  bool Debounced(GameObject* object);
  Routine BounceSteps(Ref<GameObject> object, float delay);
  Routine SoftBounceSteps(Ref<GameObject> object, float delay);
  Routine ScaleSteps(Ref<GameObject> object, glm::vec3 base, const struct ScaleStep* steps, size_t count);
  Routine EndOfFrameCall(std::function<void()> action);
  Routine DropSteps(Ref<GameObject> parent, Ref<GameObject> object, Ref<GameObject> shaker, float height,
                    float duration, float delay, std::function<void()> done);
  void AddRepeater(RandomRepeater repeater);

  std::vector<RandomRepeater> repeaters_;
  Ref<GameObject> lastBounced_;
  double lastBounceTime_ = 0;
};

}  // namespace dino
