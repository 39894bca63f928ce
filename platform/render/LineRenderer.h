#pragma once
// A polyline of constant width through positions in world space or in the object's local
// space (the rope).
#include <vector>

#include <glm/vec3.hpp>

#include "platform/object/Tintable.h"
#include "platform/render/Renderer.h"

namespace dino {

class LineRenderer : public Renderer, public Tintable {
 public:
  std::vector<glm::vec3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;  // drawn with the mean of both widths
  Color color = Color::White();

  static void Describe(Fields<LineRenderer>& f);

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(n > 0 ? n : 0); }
  void SetPosition(int index, const glm::vec3& p);
  void SetWidth(float w) { startWidth = endWidth = w; }
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

  std::optional<Rect> Bounds() const override;
  void Submit(DrawList& list, const Camera& camera) override;

 private:
  std::vector<glm::vec2> WorldPoints() const;
  std::vector<glm::vec2> scratch_;
};

}  // namespace dino
