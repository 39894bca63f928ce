#pragma once
// An app on the cross-promotion page: its icon, shown at 100 x 100, and its name below.
#include "frontend/AdEntry.h"

namespace dino {

class UILabel;

class AdItem : public AdEntry {
 public:
  Ref<UILabel> iconName;  // "_IconName"

  static void Describe(Fields<AdItem>& f);

 protected:
  std::string PictureName(const AdItemMessage& entry) const override { return entry.IconAdTexName; }
  const char* Extension() const override { return ".png"; }
  glm::vec2 ShownSize() const override { return {100, 100}; }
  void OnEntrySet(const AdItemMessage& entry) override;
  void OnShown() override;
};

}  // namespace dino
