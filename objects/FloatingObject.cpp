/*
 * Registers the float box's settings, warns on waking about a box that CanFloat rejects, and
 * converts the box's centre to world space.
 */
#include "objects/FloatingObject.h"

namespace dino {

void FloatingObject::Describe(Fields<FloatingObject>& f) {
  f.Add("_Center", &FloatingObject::center)
      .Add("_Size", &FloatingObject::size)
      .Add("_Density", &FloatingObject::density)
      .Add("_SinikDepth", &FloatingObject::sinkDepth)
      .Add("_FixRotation", &FloatingObject::fixRotation);
}

void FloatingObject::Awake() {
  if (!CanFloat())
    Log::Warning("FloatingObject on '" + gameObject().name + "': a float box needs a height and a density above 0");
}

glm::vec2 FloatingObject::WorldCenter() const {
  // Worked out on each call, so the result follows the object as it moves and turns.
  const glm::vec3 c = transform().TransformPoint({center.x, center.y, 0});
  return {c.x, c.y};
}

}  // namespace dino
