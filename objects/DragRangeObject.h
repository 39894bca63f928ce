#pragma once
// A dragged picture that may be wider or taller than the main camera's view (a backdrop):
// while dragged its position stays within half the spare size on either side of
// _CenterPos, and along an axis where it is smaller than the view it does not move at all.
// It can start shifted to one side by the spare width.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "objects/DragObject.h"
#include "platform/data/Enum.h"

namespace dino {

// Left starts the picture shifted right by the spare width (its left part shows), Right
// shifted left.
DINO_ENUM(DragSide, Center, Left, Right)

class DragRangeObject : public DragObject {
 public:
  DragSide side = DragSide::Center;
  glm::vec2 moveRange{0, 0};  // the picture's width and height in world units
  glm::vec2 fixCenter{0, 0};  // the range's centre from the object's position when authored
  glm::vec3 centerPos{0, 0, 0};  // the range's centre in world space
  glm::vec2 xLimits{0, 0}, yLimits{0, 0};
  glm::vec3 dragPosition{0, 0, 0};
  glm::vec3 startLocalPosition{0, 0, 0};

  static void Describe(Fields<DragRangeObject>& f);

  void OnEnable() override;
  void OnDrag(glm::vec2 delta) override;

  // Works out the limits from the main camera's view (each enabling, so a new screen shape
  // counts); the first one also shifts the picture to its side.
  void Init();
  void ResetPosition();

 private:
  bool shifted_ = false;
};

}  // namespace dino
