#pragma once
// Steps every running tween once a frame, in the tween phase (after Update, before LateUpdate).
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/WorldSystem.h"

namespace dino {

class TweenRunner;
class World;

class TweenSystem : public WorldSystem {
 public:
  explicit TweenSystem(World& world) : world_(world) {}

  void Add(TweenRunner* runner);
  void Tweens() override;
  World& world() const { return world_; }
  size_t RunningCount() const;

 private:
  World& world_;
  std::vector<Ref<TweenRunner>> runners_;
};

// Adds the tween system to the world once; later calls return the same one.
TweenSystem& InstallTweens(World& world);

}  // namespace dino
