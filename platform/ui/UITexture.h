#pragma once
// A texture set at run time (a downloaded picture, a rendered one) over the widget's rectangle.
#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "platform/ui/UIWidget.h"

struct SDL_Surface;

namespace dino {

class Picture;

class UITexture : public UIWidget {
 public:
  std::shared_ptr<Texture> mainTexture;

  static void Describe(Fields<UITexture>& f);

  // Takes a texture made on this world's render device and ties it to the device.
  void SetTexture(std::shared_ptr<Texture> texture);
  // Uploads the picture; false (logged) without a device or when the upload fails.
  bool SetPicture(const Picture& picture, const std::string& name = "picture");
  bool SetSurface(SDL_Surface* surface, const std::string& name = "picture");
  // Width and height become the texture's pixel size.
  void MakePixelPerfect();
  void ReleaseGraphics() override { mainTexture.reset(); }

 protected:
  bool HasContent() const override { return mainTexture != nullptr; }
  void Draw(DrawList& list, const SortKey& key, const Camera& camera) override;
};

}  // namespace dino
