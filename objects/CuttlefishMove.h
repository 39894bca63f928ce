#pragma once
// A cuttlefish that follows a named path leg by leg: it turns its head toward the next
// point, then darts there.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {

class CuttlefishMove : public Behaviour {
 public:
  static constexpr float kTurnSpeed = 40.f;  // degrees per second
  static constexpr float kAimed = 1.f;       // degrees

  float time = 1;
  std::string pathName;
  Ref<SkeletonAnimation> anim;
  std::vector<glm::vec3> pathPoints;
  bool arrived = true;

  static void Describe(Fields<CuttlefishMove>& f);

  void StartMove();
  void OnMoveComplete() { arrived = true; }

 private:
  Routine SwimPath();
  void PlayDart(bool queued);
};

}  // namespace dino
