/*
 * Collects GUI controls into a draw list and answers input in the same call. Begin opens a pass
 * with one scope covering the screen, scroll views push further scopes, and End draws the list and
 * empties the stack. The top scope converts control rectangles to screen pixels and limits both
 * drawing and pointer hits. Outside a pass the stack is empty, and the drawing controls then
 * return without effect.
 */
#include "platform/render/ImmediateGui.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/object/Log.h"

namespace dino {

namespace {
const SortKey kGuiKey{};  // GUI items keep their call order
}

void ImmediateGui::Begin(int screenWidth, int screenHeight, const PointerState& pointer) {
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
  pointer_ = pointer;
  list_.Clear();
  held_.clear();
  list_.BeginPixels(screenWidth, screenHeight, 0.f);
  scopes_.assign(1, Scope{{0.f, 0.f}, Rect{0.f, 0.f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)}});
}

void ImmediateGui::End(SDL_Renderer* renderer) {
  if (scopes_.size() > 1) Log::Warning("ImmediateGui: BeginScrollView without EndScrollView");
  // Drawing must come before held_ is cleared, since the list was given raw pointers to those
  // textures.
  list_.Draw(renderer);
  list_.Clear();
  held_.clear();
  scopes_.clear();
}

Rect ImmediateGui::ToScreen(const Rect& r) const {
  return {r.x + Current().offset.x, r.y + Current().offset.y, r.width, r.height};
}

bool ImmediateGui::PointerIn(const Rect& screenRect, glm::vec2 point) const {
  // Testing the clip as well keeps a control that is scrolled out of its view from reacting.
  return screenRect.Contains(point) && Current().clip.Contains(point);
}

void ImmediateGui::ClipTo(const Rect& screenRect) { list_.SetClip(screenRect.Intersect(Current().clip)); }

void ImmediateGui::DrawTexture(const Rect& rect, const Texture& texture, Color tint) {
  if (scopes_.empty()) return;
  Rect r = ToScreen(rect);
  // Set again for each item, because an earlier label may have left a narrower clip in the list.
  ClipTo(Current().clip);
  Placement p;
  p.position = {r.x, r.y};
  p.color = tint;
  list_.AddQuad(kGuiKey, &texture, {}, {r.width, r.height}, {0.f, 0.f}, p);
}

void ImmediateGui::DrawRect(const Rect& rect, Color color) {
  if (scopes_.empty()) return;
  ClipTo(Current().clip);
  list_.AddRect(kGuiKey, ToScreen(rect), color);
}

void ImmediateGui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
  if (scopes_.empty() || style.fontSize <= 0 || rect.width <= 0.f || rect.height <= 0.f) return;
  int wrap = style.wordWrap ? static_cast<int>(rect.width) : 0;
  auto texture = text_.Get(text, style.fontSize, style.textColor, wrap);
  if (!texture) return;
  Rect r = ToScreen(rect);
  ClipTo(r);
  Placement p;
  p.position = {std::round(r.x), std::round(r.y)};  // whole pixels keep text crisp
  list_.AddQuad(kGuiKey, texture.get(), {}, {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                {0.f, 0.f}, p);
  // Moved only after the quad has taken the raw pointer and size from it.
  held_.push_back(std::move(texture));
}

bool ImmediateGui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
  if (scopes_.empty() || rect.width <= 0.f || rect.height <= 0.f) return false;
  Rect r = ToScreen(rect);
  bool hover = PointerIn(r, pointer_.position);
  // Judged by where the press began, so dragging a held pointer onto another button neither
  // darkens nor clicks that one.
  bool pressedHere = PointerIn(r, pointer_.pressPosition);
  bool held = pointer_.down && pressedHere;
  Color face = held ? Color{0.18f, 0.18f, 0.18f, 0.9f} : hover ? Color{0.42f, 0.42f, 0.42f, 0.9f} : Color{0.3f, 0.3f, 0.3f, 0.9f};
  ClipTo(Current().clip);
  list_.AddRect(kGuiKey, r, Color{0.1f, 0.1f, 0.1f, 0.85f});
  // The face is inset by 2 pixels on each side, leaving the darker rectangle visible as a border.
  list_.AddRect(kGuiKey, {r.x + 2.f, r.y + 2.f, r.width - 4.f, r.height - 4.f}, face);
  if (style.fontSize > 0 && !text.empty()) {
    if (auto texture = text_.Get(text, style.fontSize, style.textColor, 0)) {
      ClipTo(r);
      Placement p;
      p.position = {std::round(r.x + (r.width - texture->Width()) * 0.5f),
                    std::round(r.y + (r.height - texture->Height()) * 0.5f)};
      list_.AddQuad(kGuiKey, texture.get(), {},
                    {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, {0.f, 0.f}, p);
      held_.push_back(std::move(texture));
    }
  }
  return pointer_.released && hover && pressedHere;
}

void ImmediateGui::BeginScrollView(const Rect& view, glm::vec2& scroll, const Rect& content) {
  if (scopes_.empty()) return;
  Rect v = ToScreen(view);
  // The furthest scroll puts the content's end at the view's end: content reaching 500 in a view
  // 200 high gives 300. Content that fits gives 0.
  glm::vec2 maxScroll{std::max(0.f, content.XMax() - view.width), std::max(0.f, content.YMax() - view.height)};
  if (PointerIn(v, pointer_.position)) scroll.y -= pointer_.wheel * kWheelStep;
  // The pass in which the press begins is left out, as its delta includes movement from before the
  // press. Testing the press position lets a drag continue after the pointer leaves the view.
  if (pointer_.down && !pointer_.pressed && PointerIn(v, pointer_.pressPosition)) scroll -= pointer_.delta;
  scroll = glm::clamp(scroll, glm::vec2{0.f, 0.f}, maxScroll);
  // With the view at y 100 and a scroll of 40, a control at content y 50 lands at 110.
  // Intersecting the clips keeps a nested view inside its parent.
  scopes_.push_back(Scope{{v.x - scroll.x, v.y - scroll.y}, v.Intersect(Current().clip)});
}

void ImmediateGui::EndScrollView() {
  // The bottom scope belongs to the pass and must stay, since Current reads the last element.
  if (scopes_.size() <= 1) {
    Log::Warning("ImmediateGui: EndScrollView without BeginScrollView");
    return;
  }
  scopes_.pop_back();
}

float ImmediateGui::CalcHeight(std::string_view text, float width, int fontSize) {
  if (fontSize <= 0) return 0.f;
  return static_cast<float>(text_.GetFont().CalcHeight(text, fontSize, static_cast<int>(width)));
}

}  // namespace dino
