#pragma once
// Scrolls the content object below a clipping panel (on the same object) along one axis
// with the finger. Drags on any touchable object inside the view, and on the view's empty
// area, move the content; it is held so that the content never leaves a gap inside the
// view (content smaller than the view stays at its top or left edge).
#include <optional>

#include <glm/vec2.hpp>

#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/render/Rect.h"

namespace dino {

DINO_ENUM(UIScrollMovement, Horizontal, Vertical)

class GameObject;
class UIPanel;

class UIScrollView : public Behaviour {
 public:
  UIScrollMovement movement = UIScrollMovement::Vertical;
  Ref<GameObject> content;  // empty: the first child
  bool restrictWithinPanel = true;

  static void Describe(Fields<UIScrollView>& f);

  void Awake() override;

  // Touch reports routed here by the event system for everything inside the view.
  void Press(bool pressed);
  void Drag(glm::vec2 deltaPixels);
  // Moves the content by local units of the panel (only along the movement axis).
  void MoveContent(glm::vec2 localDelta);
  // Pulls the content back inside the view.
  void RestrictWithinBounds();

  GameObject* Content() const;
  UIPanel* Panel() const;
  // Union of the content's widgets in the panel's local space; nullopt without widgets.
  std::optional<Rect> ContentBounds() const;
  bool isDragging() const { return dragging_; }

 private:
  // World units per screen pixel for this view's camera.
  float UnitsPerPixel() const;
  bool dragging_ = false;
};

}  // namespace dino
