/*
 * Shows a texture, given directly or made from a surface or picture, over the widget's rectangle.
 * SetPicture goes through SetSurface, which ends in SetTexture, where the render system adopts the
 * texture.
 */
#include "platform/ui/UITexture.h"

#include "platform/net/Picture.h"
#include "platform/object/GameObject.h"
#include "platform/object/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureLoader.h"

namespace dino {

void UITexture::Describe(Fields<UITexture>& f) { f.Inherit<UIWidget>(); }

void UITexture::SetTexture(std::shared_ptr<Texture> texture) {
  // Adopt comes before the move, which leaves the parameter empty.
  if (RenderSystem* render = System()) render->Adopt(texture);
  mainTexture = std::move(texture);
}

// On failure it returns false and the texture shown before stays in place.
bool UITexture::SetSurface(SDL_Surface* surface, const std::string& name) {
  RenderSystem* render = System();
  TextureLoader* loader = render ? render->Loader() : nullptr;
  if (!loader || !surface) {
    Log::Warning("UITexture on '" + gameObject().name + "': no device or no picture for '" + name + "'");
    return false;
  }
  auto texture = loader->TextureFromSurface(surface, name);
  if (!texture) return false;
  SetTexture(std::move(texture));
  return true;
}

bool UITexture::SetPicture(const Picture& picture, const std::string& name) {
  return SetSurface(picture.Surface(), name);
}

// Does nothing without a texture, so the size set before is kept.
void UITexture::MakePixelPerfect() {
  if (!mainTexture) return;
  width = static_cast<float>(mainTexture->Width());
  height = static_cast<float>(mainTexture->Height());
}

void UITexture::Draw(DrawList& list, const SortKey& key, const Camera&) {
  list.AddQuad(key, mainTexture.get(), {}, {width, height}, PivotOffset(), WidgetPlacement());
}

}  // namespace dino
