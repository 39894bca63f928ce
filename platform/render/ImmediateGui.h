#pragma once
// Immediate-mode drawing for OnGUI passes: call the controls every pass, in GUI pixels
// with the origin at the top left; End draws what they submitted, in call order.
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/Rect.h"
#include "platform/render/TextCache.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;

namespace dino {

// The pointer as the GUI sees it this pass (GUI pixels, origin top left).
struct PointerState {
  glm::vec2 position{-1.f, -1.f};
  bool down = false;      // held now
  bool pressed = false;   // went down this pass
  bool released = false;  // went up this pass
  glm::vec2 pressPosition{-1.f, -1.f};  // where the current or just-ended press began
  glm::vec2 delta{0.f, 0.f};            // moved since the last pass
  float wheel = 0.f;                    // wheel steps this pass, positive away from the user
};

struct GuiStyle {
  int fontSize = 20;
  Color textColor = Color::White();
  bool wordWrap = true;
};

class ImmediateGui {
 public:
  static constexpr float kWheelStep = 40.f;  // pixels per wheel step

  explicit ImmediateGui(TextCache& text) : text_(text) {}

  void Begin(int screenWidth, int screenHeight, const PointerState& pointer);
  void End(SDL_Renderer* renderer);

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  const PointerState& Pointer() const { return pointer_; }

  void DrawTexture(const Rect& rect, const Texture& texture, Color tint = Color::White());
  void DrawRect(const Rect& rect, Color color);
  void Label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
  void Label(const Rect& rect, std::string_view text, Color color) { Label(rect, text, GuiStyle{20, color, true}); }
  // True on the pass the pointer is released over the button it was pressed on.
  bool Button(const Rect& rect, std::string_view text, const GuiStyle& style = {});
  // Controls until EndScrollView are placed in content coordinates, shifted by -scroll and
  // clipped to view. The wheel and drags inside the view change scroll (kept in range).
  void BeginScrollView(const Rect& view, glm::vec2& scroll, const Rect& content);
  void EndScrollView();
  // Height of the text wrapped to width at that font size.
  float CalcHeight(std::string_view text, float width, int fontSize);

  DrawList& List() { return list_; }

 private:
  struct Scope {
    glm::vec2 offset;
    Rect clip;
  };

  Rect ToScreen(const Rect& r) const;
  const Scope& Current() const { return scopes_.back(); }
  bool PointerIn(const Rect& screenRect, glm::vec2 point) const;
  void ClipTo(const Rect& screenRect);

  TextCache& text_;
  DrawList list_;
  PointerState pointer_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  std::vector<Scope> scopes_;
  // Text textures drawn this pass; the cache may drop them before End.
  std::vector<std::shared_ptr<Texture>> held_;
};

}  // namespace dino
