#pragma once
#include "platform/object/Color.h"

namespace dino {

// Anything drawn with a colour and alpha (sprites, meshes, widgets, labels), so tweens and
// fades can change it without knowing the kind.
class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

}  // namespace dino
