#pragma once
// A fired obstacle (snowball, wooden ball, life belt, spring ball): it sounds on impact and
// bursts when two different cars press it at once or, for a snowball, after `delayTime`.
// The kind is read from the object name the arena gives it. Every removal goes through the
// obstacle count's once-only mark, so an obstacle lowers MgrData.obstacleNum exactly once.
#include <memory>
#include <string>

#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"

namespace dino {

class ObstacleBallCheck : public Behaviour {
 public:
  std::shared_ptr<Prefab> bombPre;  // the burst effect
  float delayTime = 10;             // lifetime of a snowball obstacle
  int touchCount = 0;
  std::string lastCarName;
  bool hasLanded = false;

  static constexpr float kSnowEffectLife = 3;  // a snowball's burst effect after two cars

  static void Describe(Fields<ObstacleBallCheck>& f);

  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;

  void RegisterTouch(const std::string& carName);

 private:
  enum class Kind { SnowBall, IndianBall, LifeBelt, Other };
  Kind kind() const;
  Routine SnowBallTimeout();
  // The burst effect at the obstacle, under the obstacle's parent (the prop root) so the
  // round clear takes it too.
  GameObject* MakeEffect();
  void Remove();
  bool done_ = false;
};

}  // namespace dino
