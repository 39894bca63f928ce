/*
 * Fills in what an app icon adds to the shared loading routine: the label text is set before the
 * download starts, so the name shows even if the icon never arrives, and the touch area is set
 * after it.
 */
#include "frontend/AdItem.h"

#include "frontend/PageLanguage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidgetCollider.h"

namespace dino {

void AdItem::Describe(Fields<AdItem>& f) {
  f.Add("_Empty", &AdItem::empty).Add("_Loading", &AdItem::loading).Add("_IconName", &AdItem::iconName);
}

void AdItem::OnEntrySet(const AdItemMessage& entry) {
  if (UILabel* label = iconName.Get())
    label->SetText(IsSimplifiedChinese(world()) ? entry.IconChineseName : entry.IconEnglishName);
}

void AdItem::OnShown() {
  UITexture* texture = Texture();
  if (auto* collider = GetComponent<UIWidgetCollider>(); collider && texture) {
    // Automatic sizing is switched off before the size is written, so that the collider keeps the
    // 100 x 100 LoadTexture has just given the texture.
    collider->autoSize = false;
    collider->size = {texture->width, texture->height};
  }
}

}  // namespace dino
