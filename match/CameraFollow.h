#pragma once
// The tutorial camera: follows one target, optionally inside bounds that are widened or
// narrowed for the screen's aspect so wide screens keep the same visible edge.
#include <glm/vec2.hpp>

#include "platform/object/World.h"

namespace dino {

class CameraFollow : public Behaviour {
 public:
  glm::vec2 defaultResolution{1024, 768};  // the aspect the bounds were set for
  float xSmooth = 1;
  float ySmooth = 1;
  glm::vec2 maxXAndY{0, 0};
  glm::vec2 minXAndY{0, 0};
  Ref<GameObject> target;  // set by the tutorial scene
  float xOffset = 0;
  float yOffset = 0;
  bool useBounds = false;  // decided when the component is created

  static void Describe(Fields<CameraFollow>& f) {
    f.Add("_DefaultResolution", &CameraFollow::defaultResolution)
        .Add("_XSmooth", &CameraFollow::xSmooth)
        .Add("_YSmooth", &CameraFollow::ySmooth)
        .Add("_MaxXAndY", &CameraFollow::maxXAndY)
        .Add("_MinXAndY", &CameraFollow::minXAndY)
        .Add("_Target", &CameraFollow::target)
        .Add("_XOffset", &CameraFollow::xOffset)
        .Add("_YOffset", &CameraFollow::yOffset);
  }

  void Awake() override;
  void LateUpdate() override { FollowTarget(); }
  void FollowTarget();
};

}  // namespace dino
