#pragma once
// A sprite asset stretched over the widget's rectangle.
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/UIWidget.h"

namespace dino {

class UISprite : public UIWidget {
 public:
  std::shared_ptr<Sprite> sprite;  // resource path in data

  static void Describe(Fields<UISprite>& f);

  // Width and height become the sprite's pixel size.
  void MakePixelPerfect();
  void ReleaseGraphics() override { sprite.reset(); }

 protected:
  bool HasContent() const override { return sprite && sprite->texture; }
  void Draw(DrawList& list, const SortKey& key, const Camera& camera) override;
};

}  // namespace dino
