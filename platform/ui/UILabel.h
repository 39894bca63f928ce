#pragma once
// A text widget. Its width and height follow the text: one line, or lines wrapped at
// maxWidth when that is set. Colour markup (as the font reads it) is kept in every alignment:
// centred and right-aligned lines are drawn one by one, each with its own colours.
// Characters the main face lacks (CJK) come from the fallback face.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/UIWidget.h"

namespace dino {

DINO_ENUM(UITextAlignment, Left, Center, Right)

class UILabel : public UIWidget {
 public:
  std::string text;
  int fontSize = 24;  // UI units
  UITextAlignment alignment = UITextAlignment::Left;
  int maxWidth = 0;    // wrap width in UI units; 0: no wrapping
  int maxLength = 0;   // characters shown; 0: the font's own cap

  static void Describe(Fields<UILabel>& f);

  void SetText(std::string value) { text = std::move(value), Refresh(); }
  // Measures the text again if it changed (sets width and height).
  void Refresh();
  // The text as shown (capped).
  const std::string& ShownText() const { return shown_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }

  void LateUpdate() override { Refresh(); }
  void ReleaseGraphics() override { textures_.clear(); }

 protected:
  bool HasContent() const override;
  void Draw(DrawList& list, const SortKey& key, const Camera& camera) override;

 private:
  std::string measuredKey_;
  std::string shown_;
  std::vector<std::string> lines_;
  int lineHeight_ = 0;
  std::vector<std::shared_ptr<Texture>> textures_;  // the last drawn ones, kept past the frame
};

// The first `count` characters of UTF-8 text (count <= 0: all of it).
std::string CapUtf8(const std::string& text, int count);

}  // namespace dino
