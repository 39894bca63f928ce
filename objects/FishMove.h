#pragma once
// A fish that swims back and forth between two world points and turns its art to face the
// way it swims; a puffer inflates when tapped.
#include <string>

#include <glm/vec2.hpp>

#include "objects/MoveType.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

DINO_ENUM(FishType, Normal, Puffer)

class FishMove : public Behaviour {
 public:
  static constexpr float kNear = 0.5f;

  MoveType moveType = MoveType::PingPong;
  glm::vec2 from{0, 0}, to{0, 0};
  float speed = 1;
  bool isUsingPath = false;
  std::string pathName;
  FishType fishType = FishType::Normal;
  Ref<SkeletonAnimation> anim;
  int facing = 1;

  static void Describe(Fields<FishMove>& f);

  void StartMove();
  void OnPufferTap(GameObject* clicked);

 private:
  Routine SwimLoop();
  void Face(int newFacing);
  bool listening_ = false;
};

}  // namespace dino
