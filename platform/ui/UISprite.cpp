/*
 * Draws a sprite's part of its texture at the widget's size.
 */
#include "platform/ui/UISprite.h"

namespace dino {

void UISprite::Describe(Fields<UISprite>& f) { f.Inherit<UIWidget>().Add("sprite", &UISprite::sprite); }

void UISprite::MakePixelPerfect() {
  if (!sprite) return;
  width = static_cast<float>(sprite->rect.w);
  height = static_cast<float>(sprite->rect.h);
}

// Dereferences sprite unchecked, so HasContent must hold before this is called.
void UISprite::Draw(DrawList& list, const SortKey& key, const Camera&) {
  list.AddQuad(key, sprite->texture.get(), sprite->rect, {width, height}, PivotOffset(), WidgetPlacement());
}

}  // namespace dino
