#pragma once
// Text through SDL_ttf with a fallback face: each character the main face lacks (CJK with
// DejaVu Sans) is drawn from the fallback. Texts may carry colour markup (TextMarkup) and
// are capped at kMaxTextLength characters.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/Color.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace dino {

struct TextSpan;

class Font {
 public:
  static constexpr size_t kMaxTextLength = 4096;
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultFallbackPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  // nullptr (logged) when the main face cannot be read; a missing fallback only warns.
  static std::unique_ptr<Font> Open(const std::string& path, const std::string& fallbackPath = {});
  static std::unique_ptr<Font> OpenDefault() { return Open(kDefaultPath, kDefaultFallbackPath); }

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool HasFallback() const { return faces_[1].usable; }
  int LineHeight(int size);
  // Pixel size of the text without wrapping ('\n' still breaks lines); markup ignored.
  glm::ivec2 Measure(std::string_view text, int size);
  // Lines (markup removed) that fit into width pixels; breaks at spaces and between CJK
  // characters, and inside a word only when it is wider than the line.
  std::vector<std::string> Wrap(std::string_view text, int size, int width);
  // The same lines, each with the colour markup of its characters written again, so a line
  // drawn alone keeps its colours (a colour running past a line break included).
  std::vector<std::string> WrapMarked(std::string_view text, int size, int width);
  // Height of the text wrapped to width (width <= 0: unwrapped).
  int CalcHeight(std::string_view text, int size, int width);
  // An RGBA surface of the text in colour (markup colours override it), wrapped when
  // wrapWidth > 0; the caller frees it. nullptr for an empty text.
  SDL_Surface* RenderSurface(std::string_view text, int size, Color color, int wrapWidth = 0);
  // Which face draws the character: 0 the main face, 1 the fallback.
  int FaceFor(char32_t c, int size);

 private:
  struct Glyph {
    char32_t c;
    uint8_t face;
    uint16_t colorIndex;
  };
  struct Line {
    size_t begin, end;  // glyph range
    int width;
  };
  struct Sized {
    TTF_Font* fonts[2] = {nullptr, nullptr};
    int ascent = 0;
    int lineHeight = 0;
  };
  struct Face {
    std::string path;
    bool usable = false;  // the file could be read (and, for the fallback, opened so far)
  };

  Font() = default;
  Sized* At(int size);
  // Glyphs of the text (capped), with the colours they refer to.
  std::vector<Glyph> Shape(std::string_view text, int size, Color base, std::vector<Color>* colors);
  int RangeWidth(const std::vector<Glyph>& glyphs, size_t begin, size_t end, Sized& sized);
  std::vector<Line> Layout(const std::vector<Glyph>& glyphs, Sized& sized, int width);
  // Wrapped lines as colour spans; untagged characters have the colour TextMarkup::kUntagged.
  std::vector<std::vector<TextSpan>> WrapSpans(std::string_view text, int size, int width);

  Face faces_[2];
  std::map<int, Sized> sizes_;
  bool ttfStarted_ = false;
  std::string scratch_;
};

}  // namespace dino
