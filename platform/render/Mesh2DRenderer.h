#pragma once
// Draws the MeshFilter2D of its object through the object's full transform, with an
// optional texture and a colour that multiplies the vertex colours.
#include <memory>
#include <vector>

#include "platform/object/Tintable.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace dino {

class MeshFilter2D;

class Mesh2DRenderer : public Renderer, public Tintable {
 public:
  std::shared_ptr<Sprite> texture;  // optional picture the uv coordinates refer to
  Color color = Color::White();

  static void Describe(Fields<Mesh2DRenderer>& f);

  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

  std::optional<Rect> Bounds() const override;
  void Submit(DrawList& list, const Camera& camera) override;
  void ReleaseGraphics() override { texture.reset(); }

 private:
  MeshFilter2D* Filter() const;
  std::vector<MeshVertex> scratch_;
};

}  // namespace dino
