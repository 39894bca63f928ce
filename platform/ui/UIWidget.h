#pragma once
// Base of the UI widgets: a rectangle of width x height UI units hung from its pivot at the
// object's position, drawn in the "UI" sorting layer. Widgets order themselves by their
// panel's depth first and their own depth second (DrawOrder); the panels above them also
// multiply their alpha and clip them.
#include <array>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/data/Enum.h"
#include "platform/object/Tintable.h"
#include "platform/render/Renderer.h"

namespace dino {

DINO_ENUM(UIPivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

class UIPanel;

class UIWidget : public Renderer, public Tintable {
 public:
  // Widget depths per panel depth step: a widget of a deeper panel draws over every widget
  // of a shallower one.
  static constexpr int kPanelDepthStride = 1000;

  Color color = Color::White();
  float width = 100.f;
  float height = 100.f;
  UIPivot pivot = UIPivot::Center;
  int depth = 0;

  UIWidget() { sortingLayerName = "UI"; }

  static void Describe(Fields<UIWidget>& f);

  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  // The pivot as 0..1 of the rectangle, origin bottom left.
  glm::vec2 PivotOffset() const { return PivotOffsetOf(pivot); }
  static glm::vec2 PivotOffsetOf(UIPivot pivot);
  // The rectangle in the object's local space.
  Rect LocalRect() const;
  // Corners in world space: bottom left, bottom right, top right, top left.
  std::array<glm::vec2, 4> WorldCorners() const;
  bool ContainsWorldPoint(glm::vec2 point) const;

  // The nearest panel at or above the object, nullptr when none.
  UIPanel* Panel() const;
  // Panel depth * kPanelDepthStride + depth.
  int DrawOrder() const;
  // The colour with the panels' alpha multiplied in.
  Color FinalColor() const;
  // Intersection of the clip rectangles of the panels above (world units); nullopt: none.
  std::optional<Rect> ClipRect() const;

  std::optional<Rect> Bounds() const override;
  void Submit(DrawList& list, const Camera& camera) override;

 protected:
  // False when there is nothing to draw (no sprite, no texture, no text).
  virtual bool HasContent() const = 0;
  // Adds the widget's items; the clip is set around this call.
  virtual void Draw(DrawList& list, const SortKey& key, const Camera& camera) = 0;
  SortKey WidgetKey() const;
  // Placement at the object's position, rotation and scale, in the final colour.
  Placement WidgetPlacement() const;
};

// The z rotation of a transform in degrees.
float ZDegreesOf(const Transform& t);

}  // namespace dino
