#pragma once
// Scenery the player drags with a finger: while the finger that pressed it moves, the
// object follows the finger's point on a plane facing the camera, each of its local axes
// scaled by _DragScale (0 on an axis holds it there). The first move of a press only sets
// the starting point. Other fingers are ignored while one holds the object.
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/IPointerHandler.h"

namespace dino {

// A plane through a point; Raycast gives where a ray meets it.
struct DragPlane {
  glm::vec3 point{0, 0, 0};
  glm::vec3 normal{0, 0, -1};
  std::optional<glm::vec3> Raycast(const glm::vec3& origin, const glm::vec3& direction) const;
};

class DragObject : public Behaviour, public IPointerHandler {
 public:
  glm::vec2 dragScale{1, 1};
  glm::vec3 currentPos{0, 0, 0};  // the finger's last point on the drag plane
  Ref<Transform> target;
  DragPlane dragPlane;
  bool dragStarted = false;
  bool pressed = false;
  glm::vec3 lastPos{0, 0, 0};
  int touchId = -1;

  static void Describe(Fields<DragObject>& f);

  void OnEnable() override;
  void OnDisable() override;
  void OnPress(bool down) override;
  void OnDrag(glm::vec2 delta) override;

 protected:
  // The world offset the finger asks for this drag report, already scaled per local axis;
  // nullopt when the report is not this object's to take or moves nothing.
  std::optional<glm::vec3> NextOffset();

 private:
  Ref<Camera> dragCamera_;  // the camera that saw the press
};

}  // namespace dino
