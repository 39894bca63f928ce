/*
 * Moves the camera towards its target after each update and clamps it to bounds that Awake adjusts
 * once to the screen's shape.
 */
#include "match/CameraFollow.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/render/Camera.h"

namespace dino {

void CameraFollow::Awake() {
  useBounds = maxXAndY != glm::vec2(0, 0) || minXAndY != glm::vec2(0, 0);
  if (!useBounds) return;
  Camera* camera = GetComponent<Camera>();
  if (!camera) camera = Camera::Main(world());
  if (!camera || defaultResolution.y == 0) {
    Log::Warning("CameraFollow on '" + gameObject().name + "': no camera or reference size; bounds kept as set");
    return;
  }
  // Half the visible width is aspect times orthographicSize. At size 5, a 16:9 screen against
  // 1024x768 gives (1.778 - 1.333) * 5 = 2.22, so both sides move in by that much; a narrower
  // screen gives a negative shift and moves them out.
  float shift = (camera->aspect() - defaultResolution.x / defaultResolution.y) * camera->orthographicSize;
  maxXAndY.x -= shift;
  minXAndY.x += shift;
}

void CameraFollow::FollowTarget() {
  GameObject* followed = target.Get();
  if (!followed) return;
  // The factor grows with the total game time, so after a second (at smoothing 1) the
  // camera sits on the target.
  const float t = static_cast<float>(world().time().time);
  const glm::vec3 cam = transform().position();
  const glm::vec3 goal = followed->transform().position();
  float x = glm::mix(cam.x, goal.x, std::min(t * xSmooth, 1.0f)) + xOffset;
  float y = glm::mix(cam.y, goal.y, std::min(t * ySmooth, 1.0f)) + yOffset;
  if (useBounds) {
    // The minimum is applied last, so it wins if the bounds cross.
    x = std::max(std::min(x, maxXAndY.x), minXAndY.x);
    y = std::max(std::min(y, maxXAndY.y), minXAndY.y);
  }
  transform().SetPosition({x, y, cam.z});
}

}  // namespace dino
