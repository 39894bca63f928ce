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

 private:
  // The last bounds and what they were worked out from: most sprites stand still.
  struct KeptBounds {
    uint64_t worldVersion = 0;
    const Sprite* sprite = nullptr;
    glm::vec2 size{0, 0};
    glm::vec2 pivot{0, 0};
    Rect rect;
  };
  mutable KeptBounds kept_;
};

}  // namespace dino
