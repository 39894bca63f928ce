#pragma once
// Draws one sprite at its object's world position, z rotation and lossy scale (a negative
// x or y scale mirrors it, as flipX / flipY do).
#include <memory>

#include "platform/object/Tintable.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace dino {

class SpriteRenderer : public Renderer, public Tintable {
 public:
  std::shared_ptr<Sprite> sprite;  // resource path in data; empty draws nothing
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  static void Describe(Fields<SpriteRenderer>& f);

  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
  void SetAlpha(float a) { color.a = a; }

  std::optional<Rect> Bounds() const override;
  void Submit(DrawList& list, const Camera& camera) override;
  void ReleaseGraphics() override { sprite.reset(); }
};

}  // namespace dino
