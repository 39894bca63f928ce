#pragma once
// Groups the widgets below it: multiplies their alpha, offsets their draw order by its
// depth and may clip them to a rectangle. Panels nest: alphas multiply, clips intersect.
#include <optional>

#include <glm/vec4.hpp>

#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"
#include "platform/render/Rect.h"

namespace dino {

DINO_ENUM(UIClipping, None, Rect)

class UIPanel : public Behaviour {
 public:
  float alpha = 1.f;
  int depth = 0;
  UIClipping clipping = UIClipping::None;
  // Centre x, centre y, width, height in the panel's local units.
  glm::vec4 clipRange{0.f, 0.f, 300.f, 200.f};

  static void Describe(Fields<UIPanel>& f);

  // This panel's alpha times the alphas of the panels above it.
  float FinalAlpha() const;
  // The panel above this one, nullptr when none.
  UIPanel* ParentPanel() const;
  // This panel's clip in its local space (nullopt without clipping).
  std::optional<Rect> LocalClip() const;
  // This panel's clip intersected with those above, in world units; nullopt: no clip at all.
  std::optional<Rect> WorldClip() const;
  // Sets the clip from a centre and a size (local units) and turns clipping on.
  void SetClipRect(glm::vec2 centre, glm::vec2 size);
};

}  // namespace dino
