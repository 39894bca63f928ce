#pragma once
// Makes an object take touches over a box in its local space. With autoSize the box is the
// rectangle of the widget on the same object (followed as it changes).
#include <optional>

#include <glm/vec2.hpp>

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"
#include "platform/render/Rect.h"

namespace dino {

class UIWidgetCollider : public Behaviour {
 public:
  bool autoSize = true;
  glm::vec2 center{0.f, 0.f};
  glm::vec2 size{100.f, 100.f};

  static void Describe(Fields<UIWidgetCollider>& f);

  // The box in local units (the widget's rectangle with autoSize and a widget).
  Rect LocalBox() const;
  bool ContainsWorldPoint(glm::vec2 point) const;
};

}  // namespace dino
