#pragma once
// A scenery mover in its parent's coordinates: waits its delay, then runs laps from `from`
// to `to`, optionally with a looped skeletal animation. Starts by itself; StartMove starts
// it again from `from`.
#include <string>

#include <glm/vec2.hpp>

#include "objects/MoveType.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

class MoveLocal : public Behaviour {
 public:
  static constexpr float kNear = 0.1f;

  MoveType moveType = MoveType::Reposition;
  glm::vec2 from{0, 0}, to{0, 0};
  float speed = 1;
  float delay = 0;
  Ref<SkeletonAnimation> skeletonAnimation;
  std::string animationName;
  bool isFatherScale = false;
  int facing = 1;

  static void Describe(Fields<MoveLocal>& f);

  void Start() override { StartMove(); }
  void StartMove();

 private:
  Routine MoveLoop();
  void Face(int newFacing);
};

}  // namespace dino
