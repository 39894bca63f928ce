#pragma once
// A UI sprite picked by name from an atlas: the pictures of one resource folder
// ("Textures/Effects/Sparkle"), each named after its file. Frame animations switch the
// name; the picture is loaded on demand.
#include <string>
#include <vector>

#include "platform/ui/UISprite.h"

namespace dino {

class UIAtlasSprite : public UISprite {
 public:
  std::string atlas;       // resource folder of the pictures
  std::string spriteName;  // the one shown

  static void Describe(Fields<UIAtlasSprite>& f);

  void Awake() override;

  // Shows the named picture; an unknown name logs a warning and keeps the current one.
  bool SetSpriteName(const std::string& name);
  // Names of the atlas's pictures (unsorted); empty when the folder has none.
  std::vector<std::string> SpriteNames() const;
};

}  // namespace dino
