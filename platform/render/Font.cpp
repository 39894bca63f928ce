/*
 * Turns marked-up UTF-8 text into wrapped lines, pixel sizes or an RGBA surface, choosing between
 * two faces for each character. Text is parsed into coloured spans, decoded into glyphs that carry
 * a face and a colour index, then split into lines of glyph ranges; measuring, wrapping and
 * drawing share those steps, so their line breaks agree for the same size and width. Open font
 * handles are cached per size, and a lookup of a new size may close another one. That cache and
 * one scratch string are changed even by measuring, so calls on one Font must not overlap.
 */
#include "platform/render/Font.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fmt/format.h>

#include "platform/object/Log.h"
#include "platform/render/Color.h"
#include "platform/render/TextMarkup.h"

namespace dino {

namespace {

// Larger requests are clamped to this, so 600 and 512 share one cache entry.
constexpr int kMaxFontSize = 512;
// Each open size holds up to two font handles with their files open, so this also bounds the open
// files.
constexpr size_t kMaxOpenSizes = 16;

// Decodes one UTF-8 sequence at text[i]; a broken byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& i) {
  // The cast keeps bytes of 0x80 and above positive, which the shifts and comparisons below rely
  // on.
  auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t b0 = byte(i);
  // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
  // start a sequence.
  int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
  // Also catches a sequence cut off by the end of the text, before any byte past the end is read.
  if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return extra == 0 ? b0 : 0xFFFD;
  }
  // Keeps the payload bits of the lead byte. For E2 82 AC extra is 2 and the mask 0x0F, so c goes
  // 0x2, 0x82, 0x20AC.
  char32_t c = extra == 0 ? b0 : b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a valid character right after a broken sequence is still
      // decoded.
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return c;
}

// The inverse of NextCodepoint: the value is cut into groups of six bits from the low end, and the
// lead byte takes the rest. U+4E2D becomes E4 B8 AD.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
  // Covers CJK, kana, Hangul and full-width forms. Characters outside these ranges are grouped
  // into words like Latin letters.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// '\n' is left out because Layout handles it as a line break. A no-break space is not listed
// either, so it holds its neighbours together.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Chinese and Japanese closing punctuation never starts a line, opening punctuation never
// ends one: each stays with its neighbour.
bool NoBreakBefore(char32_t c) {
  switch (c) {
    case U'、': case U'。': case U'，': case U'．': case U'：': case U'；': case U'！': case U'？':
    case U'）': case U'》': case U'〉': case U'」': case U'』': case U'】': case U'］': case U'｝':
    case U'…': case U'’': case U'”':
      return true;
    default:
      return false;
  }
}

bool NoBreakAfter(char32_t c) {
  switch (c) {
    case U'（': case U'《': case U'〈': case U'「': case U'『': case U'【': case U'［': case U'｛':
    case U'‘': case U'“':
      return true;
    default:
      return false;
  }
}

// Needs a known size above zero; SDL reports an unknown size as negative, which counts as
// unreadable. Whether the bytes are a font only shows when At opens them.
bool Readable(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  const bool hasBytes = SDL_RWsize(rw) > 0;
  SDL_RWclose(rw);
  return hasBytes;
}

}  // namespace

// Every early return destroys the half-built Font, so the destructor undoes just what has been
// started by then.
std::unique_ptr<Font> Font::Open(const std::string& path, const std::string& fallbackPath) {
  std::unique_ptr<Font> font(new Font());
  if (TTF_Init() != 0) {
    Log::Error(fmt::format("Font: SDL_ttf init failed: {}", TTF_GetError()));
    return nullptr;
  }
  // Set only after TTF_Init succeeded, so that the destructor pairs each successful init with one
  // TTF_Quit.
  font->ttfStarted_ = true;
  font->faces_[0] = {path, Readable(path)};
  if (!font->faces_[0].usable) {
    Log::Error(fmt::format("Font: cannot read '{}'", path));
    return nullptr;
  }
  if (!fallbackPath.empty()) {
    font->faces_[1] = {fallbackPath, Readable(fallbackPath)};
    if (!font->faces_[1].usable) Log::Warning(fmt::format("Font: no fallback face '{}'", fallbackPath));
  }
  if (!font->At(16)) return nullptr;  // proves the main face parses
  return font;
}

// The handles must be closed before TTF_Quit, which may shut the library down under them.
Font::~Font() {
  for (auto& [size, sized] : sizes_)
    for (TTF_Font* f : sized.fonts)
      if (f) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

// Returns the cached handles and metrics for a size, opening them on first use; nullptr when the
// main face cannot be opened. Map nodes do not move, so the pointer stays good until its own entry
// is evicted. Callers therefore keep to one size while they hold it: Shape reaches this again
// through FaceFor, but with the same size, which is found and evicts nothing.
Font::Sized* Font::At(int size) {
  size = std::clamp(size, 1, kMaxFontSize);
  auto found = sizes_.find(size);
  if (found != sizes_.end()) return &found->second;
  // Makes room by dropping the smallest open size, since the map is ordered by size, not by last
  // use.
  if (sizes_.size() >= kMaxOpenSizes) {
    for (TTF_Font* f : sizes_.begin()->second.fonts)
      if (f) TTF_CloseFont(f);
    sizes_.erase(sizes_.begin());
  }
  Sized sized;
  for (int i = 0; i < 2; ++i) {
    if (!faces_[i].usable) continue;
    // Read from the file as glyphs are needed: the faces (the CJK one above all) are large,
    // and most texts touch a small part of them.
    SDL_RWops* rw = SDL_RWFromFile(faces_[i].path.c_str(), "rb");
    // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails, so
    // it is not closed here.
    sized.fonts[i] = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!sized.fonts[i]) {
      Log::Error(fmt::format("Font: cannot open '{}' at size {}: {}", faces_[i].path, size, TTF_GetError()));
      // Nothing is open for this size yet, as the main face comes first, so returning leaks no
      // handle.
      if (i == 0) return nullptr;
      faces_[1].usable = false;  // do not retry a broken fallback at every size
      continue;
    }
    sized.ascent = std::max(sized.ascent, TTF_FontAscent(sized.fonts[i]));
  }
  int descent = 0;
  for (TTF_Font* f : sized.fonts) {
    if (!f) continue;
    // SDL_ttf gives the descent as a negative number below the baseline.
    descent = std::max(descent, -TTF_FontDescent(f));
    sized.lineHeight = std::max(sized.lineHeight, TTF_FontLineSkip(f));
  }
  // A line must hold the tallest ascent and the deepest descent even when they come from different
  // faces: ascents 15 and 17 with descents -4 and -3 need 17 + 4 = 21 pixels.
  sized.lineHeight = std::max(sized.lineHeight, sized.ascent + descent);
  return &sizes_.emplace(size, sized).first->second;
}

// ASCII always stays with the main face. A character that neither face has also gets 0, so the
// main face draws its own missing-glyph shape.
int Font::FaceFor(char32_t c, int size) {
  Sized* sized = At(size);
  if (!sized || !sized->fonts[1] || c < 0x80) return 0;
  if (TTF_GlyphIsProvided32(sized->fonts[0], c)) return 0;
  return TTF_GlyphIsProvided32(sized->fonts[1], c) ? 1 : 0;
}

int Font::LineHeight(int size) {
  Sized* sized = At(size);
  return sized ? sized->lineHeight : 0;
}

// Fills colors with one entry per span and gives each glyph the index of its span's colour.
// Carriage returns are dropped, so "\r\n" breaks a line once, and they do not count towards the
// cap.
std::vector<Font::Glyph> Font::Shape(std::string_view text, int size, Color base, std::vector<Color>* colors) {
  std::vector<Glyph> glyphs;
  std::vector<TextSpan> spans = TextMarkup::Parse(text, base);
  colors->clear();
  bool capped = false;
  for (const TextSpan& span : spans) {
    colors->push_back(span.color);
    // Saturates instead of wrapping round, so the index always refers to an existing colour.
    auto colorIndex = static_cast<uint16_t>(std::min<size_t>(colors->size() - 1, UINT16_MAX));
    for (size_t i = 0; i < span.text.size();) {
      if (glyphs.size() >= kMaxTextLength) {
        capped = true;
        break;
      }
      char32_t c = NextCodepoint(span.text, i);
      if (c == '\r') continue;
      glyphs.push_back({c, static_cast<uint8_t>(FaceFor(c, size)), colorIndex});
    }
    if (capped) break;
  }
  if (capped) Log::Warning(fmt::format("Font: text cut to its first {} characters", kMaxTextLength));
  return glyphs;
}

// Sums the widths of runs of one face. Each run is measured as a whole string, so spacing between
// its characters counts; the result may differ from the sum of single character widths.
int Font::RangeWidth(const std::vector<Glyph>& glyphs, size_t begin, size_t end, Sized& sized) {
  int total = 0;
  size_t i = begin;
  while (i < end) {
    uint8_t face = glyphs[i].face;
    scratch_.clear();
    while (i < end && glyphs[i].face == face) AppendUtf8(scratch_, glyphs[i++].c);
    int w = 0, h = 0;
    if (sized.fonts[face] && TTF_SizeUTF8(sized.fonts[face], scratch_.c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

// Greedy line filling over clusters, the pieces that should not be split. With 10-pixel characters
// and width 40, "aaa bb" places "aaa" (30) and the space (40); "bb" would reach 60, so the line
// ends, its space is trimmed, and "bb" starts the next one. A line range is half open, and its
// width is measured again after trimming.
std::vector<Font::Line> Font::Layout(const std::vector<Glyph>& glyphs, Sized& sized, int width) {
  std::vector<Line> lines;
  size_t lineBegin = 0;
  size_t lineEnd = 0;  // end of the last glyph placed on the line (spaces at its end excluded later)
  int lineWidth = 0;
  auto finish = [&](size_t end) {
    size_t trimmed = end;
    while (trimmed > lineBegin && IsSpace(glyphs[trimmed - 1].c)) --trimmed;
    lines.push_back({lineBegin, trimmed, RangeWidth(glyphs, lineBegin, trimmed, sized)});
  };
  bool wrapped = false;  // the current line began at a wrap, not at a line break
  size_t i = 0;
  while (i < glyphs.size()) {
    char32_t c = glyphs[i].c;
    if (c == '\n') {
      finish(i);
      lineBegin = lineEnd = ++i;
      lineWidth = 0;
      wrapped = false;
      continue;
    }
    // Spaces after a real line break are kept, so indentation survives there.
    if (wrapped && lineEnd == lineBegin && IsSpace(c)) {  // no spaces at the start of a wrapped line
      lineBegin = lineEnd = ++i;
      continue;
    }
    // A space or a CJK character starts as a cluster of its own; other characters extend to the
    // end of their word.
    size_t clusterEnd = i + 1;
    if (!IsSpace(c) && !BreaksAnywhere(c)) {
      while (clusterEnd < glyphs.size() && glyphs[clusterEnd].c != '\n' && !IsSpace(glyphs[clusterEnd].c) &&
             !BreaksAnywhere(glyphs[clusterEnd].c))
        ++clusterEnd;
    }
    // Pulls in neighbours that punctuation binds: "（中）。" becomes one cluster of four glyphs, while
    // in "（中文" the last character stays free to wrap.
    while (clusterEnd < glyphs.size() && glyphs[clusterEnd].c != '\n' && !IsSpace(glyphs[clusterEnd].c) &&
           (NoBreakBefore(glyphs[clusterEnd].c) || NoBreakAfter(glyphs[clusterEnd - 1].c)))
      ++clusterEnd;
    // Without a width only '\n' and the end of the text finish a line.
    if (width <= 0) {
      i = clusterEnd;
      continue;
    }
    int clusterWidth = RangeWidth(glyphs, i, clusterEnd, sized);
    bool lineEmpty = lineEnd == lineBegin;
    // A leading space is placed even when wider than the line.
    if (lineWidth + clusterWidth <= width || (lineEmpty && IsSpace(c))) {
      lineWidth += clusterWidth;
      lineEnd = i = clusterEnd;
      continue;
    }
    wrapped = true;
    if (IsSpace(c)) {  // a space that does not fit ends the line and is dropped
      finish(i);
      lineBegin = lineEnd = ++i;
      lineWidth = 0;
      continue;
    }
    if (!lineEmpty) {
      finish(lineEnd);
      lineBegin = lineEnd = i;
      lineWidth = 0;
    }
    if (clusterWidth <= width) {
      lineWidth = clusterWidth;
      lineEnd = i = clusterEnd;
      continue;
    }
    // A word wider than the line: break it between characters.
    while (i < clusterEnd) {
      int charWidth = RangeWidth(glyphs, i, i + 1, sized);
      // The first character of a line is placed even if it is too wide, or the loop would never
      // advance. With 10-pixel characters and width 25, "abcde" gives "ab", "cd" and "e"; the last
      // piece stays open for the text that follows.
      if (lineWidth + charWidth > width && lineEnd > lineBegin) {
        finish(lineEnd);
        lineBegin = lineEnd = i;
        lineWidth = 0;
      }
      lineWidth += charWidth;
      lineEnd = ++i;
    }
  }
  bool endsWithNewline = !glyphs.empty() && glyphs.back().c == '\n';
  // A trailing '\n' yields one more empty line, and no glyphs at all yield a single empty one.
  // Spaces dropped at a wrap leave nothing behind and add no line.
  if (lineBegin < glyphs.size() || endsWithNewline || lines.empty()) finish(glyphs.size());
  return lines;
}

glm::ivec2 Font::Measure(std::string_view text, int size) {
  Sized* sized = At(size);
  if (!sized || text.empty()) return {0, 0};
  std::vector<Color> colors;
  auto glyphs = Shape(text, size, Color::White(), &colors);
  if (glyphs.empty()) return {0, 0};
  auto lines = Layout(glyphs, *sized, 0);
  int width = 0;
  for (const Line& line : lines) width = std::max(width, line.width);
  return {width, static_cast<int>(lines.size()) * sized->lineHeight};
}

// Rebuilds text from the glyphs, so malformed bytes come out as U+FFFD and carriage returns are
// gone.
std::vector<std::vector<TextSpan>> Font::WrapSpans(std::string_view text, int size, int width) {
  std::vector<std::vector<TextSpan>> result;
  Sized* sized = At(size);
  if (!sized || text.empty()) return result;
  std::vector<Color> colors;
  auto glyphs = Shape(text, size, TextMarkup::kUntagged, &colors);
  for (const Line& line : Layout(glyphs, *sized, width)) {
    std::vector<TextSpan>& spans = result.emplace_back();
    for (size_t i = line.begin; i < line.end; ++i) {
      const Color& color = colors[glyphs[i].colorIndex];
      // Compares colours, not indices, so neighbouring spans of equal colour merge into one.
      if (spans.empty() || !(spans.back().color == color)) spans.push_back({{}, color});
      AppendUtf8(spans.back().text, glyphs[i].c);
    }
  }
  return result;
}

std::vector<std::string> Font::Wrap(std::string_view text, int size, int width) {
  std::vector<std::string> result;
  for (const auto& spans : WrapSpans(text, size, width)) {
    std::string& out = result.emplace_back();
    for (const TextSpan& span : spans) out += span.text;
  }
  return result;
}

std::vector<std::string> Font::WrapMarked(std::string_view text, int size, int width) {
  std::vector<std::string> result;
  for (const auto& spans : WrapSpans(text, size, width)) result.push_back(TextMarkup::Write(spans));
  return result;
}

int Font::CalcHeight(std::string_view text, int size, int width) {
  Sized* sized = At(size);
  if (!sized || text.empty() || size <= 0) return 0;
  std::vector<Color> colors;
  auto glyphs = Shape(text, size, Color::White(), &colors);
  if (glyphs.empty()) return 0;
  return static_cast<int>(Layout(glyphs, *sized, width).size()) * sized->lineHeight;
}

// Draws each line as runs of one face and one colour, since SDL_ttf renders a string with a single
// font and colour.
SDL_Surface* Font::RenderSurface(std::string_view text, int size, Color color, int wrapWidth) {
  Sized* sized = At(size);
  if (!sized || text.empty() || size <= 0) return nullptr;
  std::vector<Color> colors;
  auto glyphs = Shape(text, size, color, &colors);
  if (glyphs.empty()) return nullptr;
  auto lines = Layout(glyphs, *sized, wrapWidth);
  // Lines may all be empty, as for a text of only '\n', and the surface still needs a width.
  int width = 1;
  for (const Line& line : lines) width = std::max(width, line.width);
  int height = std::max(1, static_cast<int>(lines.size()) * sized->lineHeight);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!target) {
    Log::Error(fmt::format("Font: text surface {}x{} failed: {}", width, height, SDL_GetError()));
    return nullptr;
  }
  SDL_FillRect(target, nullptr, 0);
  int y = 0;
  for (const Line& line : lines) {
    int x = 0;
    size_t i = line.begin;
    while (i < line.end) {
      uint8_t face = glyphs[i].face;
      uint16_t colorIndex = glyphs[i].colorIndex;
      scratch_.clear();
      while (i < line.end && glyphs[i].face == face && glyphs[i].colorIndex == colorIndex) AppendUtf8(scratch_, glyphs[i++].c);
      TTF_Font* f = sized->fonts[face];
      if (!f) continue;
      int runWidth = 0, runHeight = 0;
      TTF_SizeUTF8(f, scratch_.c_str(), &runWidth, &runHeight);
      if (SDL_Surface* run = TTF_RenderUTF8_Blended(f, scratch_.c_str(), ToSDL(colors[colorIndex]))) {
        // Copy, not blend: blending onto the clear target would darken the glyph edges.
        SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_NONE);
        // A run's surface starts at its own face's ascent, so the shift puts all faces on one
        // baseline: with ascents 15 and 17, the first is drawn 2 pixels lower.
        SDL_Rect at{x, y + sized->ascent - TTF_FontAscent(f), run->w, run->h};
        SDL_BlitSurface(run, nullptr, target, &at);
        SDL_FreeSurface(run);
      }
      // Advances by the measured width even if rendering failed, so later runs keep their place.
      x += runWidth;
    }
    y += sized->lineHeight;
  }
  return target;
}

}  // namespace dino
