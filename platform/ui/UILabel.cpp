/*
 * Measures text into the widget's width and height, then draws it from cached textures. Refresh
 * fills shown_, lines_ and lineHeight_, and Draw reads them without measuring, so Refresh has to
 * run first; LateUpdate, SetText and HasContent call it.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/object/Transform.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextCache.h"

namespace dino {

// Counts lead bytes, so a multi-byte character is never cut in half. With count 2, "aéb" stops at
// the lead byte of 'b' and returns the three bytes of "aé".
std::string CapUtf8(const std::string& text, int count) {
  if (count <= 0) return text;
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (lead && seen++ == count) return text.substr(0, i);
  }
  return text;
}

void UILabel::Describe(Fields<UILabel>& f) {
  f.Inherit<UIWidget>()
      .Add("text", &UILabel::text)
      .Add("fontSize", &UILabel::fontSize)
      .Add("alignment", &UILabel::alignment)
      .Add("maxWidth", &UILabel::maxWidth)
      .Add("maxLength", &UILabel::maxLength);
}

void UILabel::Refresh() {
  // The text goes last: the fields before it are integers, so a '|' inside the text cannot make
  // two different states share a key.
  std::string key = fmt::format("{}|{}|{}|{}", fontSize, maxWidth, maxLength, text);
  if (key == measuredKey_) return;
  RenderSystem* render = System();
  TextCache* cache = render ? render->Text() : nullptr;
  if (!cache) return;  // measured again once there is a font
  measuredKey_ = std::move(key);
  Font& font = cache->GetFont();
  shown_ = CapUtf8(text, maxLength);
  lines_.clear();
  textures_.clear();
  lineHeight_ = font.LineHeight(fontSize);
  if (shown_.empty() || fontSize <= 0) {
    width = height = 0.f;
    return;
  }
  // Wrap with the widest possible line when not wrapping: it still splits at '\n'.
  // Lines keep their markup: centred and right-aligned ones are drawn one by one.
  lines_ = font.WrapMarked(shown_, fontSize, maxWidth > 0 ? maxWidth : 1 << 24);
  int w = 0;
  for (const std::string& line : lines_) w = std::max(w, font.Measure(line, fontSize).x);
  width = static_cast<float>(w);
  height = static_cast<float>(font.CalcHeight(shown_, fontSize, maxWidth));
}

bool UILabel::HasContent() const {
  const_cast<UILabel*>(this)->Refresh();  // measuring is a cache; Bounds may come first
  return !shown_.empty();
}

void UILabel::Draw(DrawList& list, const SortKey& key, const Camera&) {
  RenderSystem* render = System();
  TextCache* cache = render ? render->Text() : nullptr;
  if (!cache) return;
  Color ink = FinalColor();
  Color rgb{ink.r, ink.g, ink.b, 1.f};
  Placement placement = WidgetPlacement();
  placement.color = Color{1.f, 1.f, 1.f, ink.a};  // alpha at draw time, so fades do not re-render
  Rect r = LocalRect();
  const Transform& t = transform();
  auto put = [&](const std::shared_ptr<Texture>& texture, float localX, float localTop) {
    if (!texture) return;
    render->Adopt(texture);
    textures_.push_back(texture);
    glm::vec3 at = t.TransformPoint({localX, localTop, 0.f});
    placement.position = {at.x, at.y};
    list.AddQuad(key, texture.get(), {}, {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                 {0.f, 1.f}, placement);
  };
  // The quads get raw pointers, so textures_ holds a share of each texture until the next draw, a
  // new measurement or ReleaseGraphics.
  textures_.clear();
  if (alignment == UITextAlignment::Left || lines_.size() <= 1) {
    put(cache->Get(shown_, fontSize, rgb, maxWidth), r.x, r.YMax());
    return;
  }
  float top = r.YMax();
  for (const std::string& line : lines_) {
    auto texture = cache->Get(line, fontSize, rgb);
    if (texture) {
      float w = static_cast<float>(texture->Width());
      float x = alignment == UITextAlignment::Center ? r.x + (width - w) * 0.5f : r.XMax() - w;
      put(texture, x, top);
    }
    // Steps down even when the line gave no texture, so blank lines keep their height.
    top -= static_cast<float>(lineHeight_);
  }
}

}  // namespace dino
