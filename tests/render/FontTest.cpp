/*
 * Checks text handling from markup to pixels: parsing and writing colour tags, measuring and
 * wrapping, choosing a face per character, and caching rendered text as textures. The markup tests
 * need no font, while the FontTest fixture opens the default one afresh for each of its tests.
 * Many wrapping widths are measured with that same font first, so the expected lines depend little
 * on its exact metrics.
 */
#include "platform/render/Font.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextMarkup.h"
#include "render/RenderTestSupport.h"

namespace dino {
namespace {

// Counts pixels whose alpha is above 128, reading the last of four bytes per pixel, so the surface
// must be 32-bit with alpha last in memory. Rows are found by pitch because they may be padded
// beyond the width.
int OpaquePixels(SDL_Surface* s) {
  int count = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (static_cast<uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3] > 128) ++count;
  return count;
}

class FontTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running with a null font.
  void SetUp() override {
    font = Font::OpenDefault();
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->HasFallback());
  }
  std::unique_ptr<Font> font;
};

TEST(TextMarkupTest, ParsesBothTagFormsAndLeavesTheRestAlone) {
  const Color base = Color::White();
  const Color red{1, 0, 0, 1};
  struct Case {
    const char* text;
    std::vector<TextSpan> spans;
  };
  // Colours nest: in the case with x, y, z and w, the first closing tag goes back from blue to red
  // and the second to the base colour. A closing tag with nothing open vanishes and the text
  // around it stays one span, an incomplete tag stays as text, and tags around nothing give no
  // span.
  const Case cases[] = {
      {"plain", {{"plain", base}}},
      {"a[ff0000]red[-]b", {{"a", base}, {"red", red}, {"b", base}}},
      {"<color=#FF0000FF>err</color> ok", {{"err", red}, {" ok", base}}},
      {"[00ff0080]half", {{"half", Color{0, 1, 0, 128 / 255.f}}}},
      {"[ff0000]x[0000ff]y[-]z[-]w", {{"x", red}, {"y", Color{0, 0, 1, 1}}, {"z", red}, {"w", base}}},
      {"[-]extra pops[-] are ignored", {{"extra pops are ignored", base}}},
      {"[zzzzzz] [12] <color=#12>", {{"[zzzzzz] [12] <color=#12>", base}}},
      {"[ff0000][-]", {}},
  };
  for (const Case& c : cases) {
    auto spans = TextMarkup::Parse(c.text, base);
    ASSERT_EQ(spans.size(), c.spans.size()) << c.text;
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].text, c.spans[i].text) << c.text;
      EXPECT_EQ(spans[i].color, c.spans[i].color) << c.text << " span " << i;
    }
  }
  EXPECT_EQ(TextMarkup::Strip("<color=#A90404FF>boom</color> [ff0000]!![-]"), "boom !!");
}

TEST(TextMarkupTest, WrittenSpansReadBackTheSame) {
  // 51 and 128 are whole byte values, so two hex digits hold them exactly and the colours can be
  // compared without a tolerance.
  const Color red{1, 0, 0, 1}, faint{0, 51 / 255.f, 1, 128 / 255.f};
  const std::vector<TextSpan> cases[] = {
      {{"plain", TextMarkup::kUntagged}},
      {{"a", TextMarkup::kUntagged}, {"red", red}, {"b", TextMarkup::kUntagged}},
      {{"[", red}, {"-]", faint}, {"[zz]", TextMarkup::kUntagged}},
      {{"white on purpose", Color::White()}},
  };
  for (const auto& spans : cases) {
    std::string text = TextMarkup::Write(spans);
    auto back = TextMarkup::Parse(text, TextMarkup::kUntagged);
    ASSERT_EQ(back.size(), spans.size()) << text;
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(back[i].text, spans[i].text) << text;
      EXPECT_EQ(back[i].color, spans[i].color) << text << " span " << i;
    }
  }
  EXPECT_EQ(TextMarkup::Write({{"x", red}}), "[ff0000ff]x[-]");
}

TEST_F(FontTest, MarkedLinesKeepTheColoursOfTheirCharacters) {
  // Narrow enough for one word a line.
  auto lines = font->WrapMarked("[ff0000]aa bb[-] cc\n<color=#00FF00FF>dd</color>", 20, 30);
  // The first break falls inside a coloured run, so the line closes its colour and the next opens
  // it again; each line can then be drawn alone. Both tag forms come out in the bracket form with
  // alpha.
  EXPECT_EQ(lines, (std::vector<std::string>{"[ff0000ff]aa[-]", "[ff0000ff]bb[-]", "cc", "[00ff00ff]dd[-]"}));
  EXPECT_EQ(font->Wrap("[ff0000]aa bb[-] cc", 20, 30), (std::vector<std::string>{"aa", "bb", "cc"}));
}

TEST_F(FontTest, MeasuresLinesAndIgnoresMarkup) {
  glm::ivec2 one = font->Measure("Hello", 20);
  EXPECT_GT(one.x, 20);
  EXPECT_EQ(one.y, font->LineHeight(20));
  EXPECT_EQ(font->Measure("[ff0000]Hello[-]", 20), one);
  EXPECT_EQ(font->Measure("Hello\nHello", 20), glm::ivec2(one.x, 2 * one.y));
  EXPECT_GT(font->Measure("Hello", 40).x, one.x);
  EXPECT_EQ(font->Measure("", 20), glm::ivec2(0, 0));
}

TEST_F(FontTest, WrapsAtSpacesBetweenCjkCharactersAndInsideLongWords) {
  const int size = 20;
  int oneTwo = font->Measure("one two", size).x;
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // The first width is an exact fit, so the limit is inclusive. In the last case the spaces at the
  // break go to neither line.
  const Case cases[] = {
      {"one two three", oneTwo, {"one two", "three"}},
      {"one two three", 10000, {"one two three"}},
      {"one\ntwo", 10000, {"one", "two"}},
      {"one   two", font->Measure("one", size).x, {"one", "two"}},
  };
  for (const Case& c : cases) EXPECT_EQ(font->Wrap(c.text, size, c.width), c.lines) << c.text;

  // A word wider than the line is cut between characters; nothing is lost.
  int narrow = font->Measure("abc", size).x;
  auto pieces = font->Wrap("abcdefghij", size, narrow);
  EXPECT_GT(pieces.size(), 2u);
  std::string joined;
  for (auto& piece : pieces) {
    EXPECT_LE(font->Measure(piece, size).x, narrow) << piece;
    joined += piece;
  }
  EXPECT_EQ(joined, "abcdefghij");

  // Chinese has no spaces: it breaks between characters.
  const std::string cjk = "调试测试程序已启动";
  int twoChars = font->Measure("调试", size).x;
  // Nine characters at two a line make five lines, the last with one. The 2 extra pixels are
  // slack, too little for a third character.
  auto cjkLines = font->Wrap(cjk, size, twoChars + 2);
  EXPECT_EQ(cjkLines.size(), 5u);
  EXPECT_EQ(cjkLines[0], "调试");
  EXPECT_EQ(font->CalcHeight(cjk, size, twoChars + 2), 5 * font->LineHeight(size));

  // Punctuation keeps to its neighbour: no line starts with a full stop or comma, none ends
  // with an opening bracket.
  struct Punct {
    const char* text;
    std::vector<std::string> lines;
  };
  // 调试 would fit on the first line, but the full stop would then start the next one, so 试 moves
  // down with it. An opening bracket moves down to stay with the character after it.
  const Punct punctuation[] = {
      {"调试。测试", {"调", "试。", "测试"}},
      {"调试，测试", {"调", "试，", "测试"}},
      {"调《测试》", {"调", "《测", "试》"}},
  };
  for (const Punct& p : punctuation) EXPECT_EQ(font->Wrap(p.text, size, twoChars + 2), p.lines) << p.text;
}

TEST_F(FontTest, CharactersTheMainFaceLacksComeFromTheFallback) {
  EXPECT_EQ(font->FaceFor(U'A', 20), 0);
  EXPECT_EQ(font->FaceFor(U'é', 20), 0);
  EXPECT_EQ(font->FaceFor(U'调', 20), 1);
  // Rendered through the device: the CJK text leaves visible pixels.
  auto device = test::MakeDevice(200, 60);
  ASSERT_TRUE(device);
  device->Clear(Color::Black());
  TextCache cache(device->Renderer(), *font);
  auto texture = cache.Get("调试 ok", 24, Color::White());
  ASSERT_TRUE(texture);
  DrawList list;
  list.BeginPixels(200, 60, 0);
  // Drawn at its natural size from the left edge, so the two Chinese characters, about 24 pixels
  // wide each, fall within the 60 columns counted below.
  list.AddQuad({}, texture.get(), {}, {float(texture->Width()), float(texture->Height())}, {0, 0}, Placement{});
  list.Draw(device->Renderer());
  int lit = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) lit += device->ReadPixel(x, y)->r > 128;
  EXPECT_GT(lit, 40);

  // The caller owns the returned surface and has to free it.
  SDL_Surface* cjk = font->RenderSurface("调试", 24, Color::White());
  ASSERT_NE(cjk, nullptr);
  EXPECT_GT(OpaquePixels(cjk), 40);
  SDL_FreeSurface(cjk);
}

TEST_F(FontTest, MarkupColoursTheRenderedRuns) {
  SDL_Surface* s = font->RenderSurface("[ff0000]███[-]███", 20, Color{0, 0, 1, 1});
  ASSERT_NE(s, nullptr);
  // Gives the bytes of a pixel in the middle row: 0 is red, 2 is blue. The colours meet at half
  // the width, so one sixth and five sixths lie well inside either part.
  auto at = [&](int x) { return static_cast<uint8_t*>(s->pixels) + (s->h / 2) * s->pitch + x * 4; };
  EXPECT_EQ(at(s->w / 6)[0], 255);  // red part
  EXPECT_EQ(at(s->w / 6)[2], 0);
  EXPECT_EQ(at(s->w * 5 / 6)[0], 0);  // base colour part
  EXPECT_EQ(at(s->w * 5 / 6)[2], 255);
  SDL_FreeSurface(s);
}

TEST_F(FontTest, LongTextsAreCut) {
  test::RenderLogCapture capture;
  std::string text(Font::kMaxTextLength + 500, 'a');
  // Width 0 means no wrapping, so the text stays one line and only the length limit shortens it.
  auto lines = font->Wrap(text, 12, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), Font::kMaxTextLength);
  EXPECT_TRUE(capture.Contains("cut"));
}

TEST(FontOpenTest, MissingFacesAreReported) {
  test::RenderLogCapture capture;
  EXPECT_EQ(Font::Open("/no/such/font.ttf"), nullptr);
  EXPECT_TRUE(capture.Contains("/no/such/font.ttf"));
  // A missing main face gives no font at all; a missing fallback is reported but leaves a working
  // font, which sends even a Chinese character to face 0.
  auto noFallback = Font::Open(Font::kDefaultPath, "/no/such/cjk.ttc");
  ASSERT_TRUE(noFallback);
  EXPECT_FALSE(noFallback->HasFallback());
  EXPECT_EQ(noFallback->FaceFor(U'调', 20), 0);
  EXPECT_TRUE(capture.Contains("fallback"));
}

TEST_F(FontTest, TextCacheReusesAndStaysBounded) {
  auto device = test::MakeDevice(8, 8);
  ASSERT_TRUE(device);
  TextCache cache(device->Renderer(), *font, 2);
  auto a = cache.Get("a", 20, Color::White());
  ASSERT_TRUE(a);
  EXPECT_EQ(cache.Get("a", 20, Color::White()), a);
  EXPECT_NE(cache.Get("a", 20, Color{1, 0, 0, 1}), a);  // colour is part of the key
  EXPECT_EQ(cache.Size(), 2u);
  // Using white again makes red the older of the two entries; otherwise the next insert would drop
  // white.
  EXPECT_EQ(cache.Get("a", 20, Color::White()), a);
  cache.Get("b", 20, Color::White());  // drops the least recently used: red "a"
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(cache.Get("a", 20, Color::White()), a);
  // Size is part of the key as well, so this is a new entry, and it pushes out "b".
  EXPECT_NE(cache.Get("a", 21, Color::White()), a);
  EXPECT_LE(cache.Size(), 2u);
  EXPECT_EQ(cache.Get("", 20, Color::White()), nullptr);
  EXPECT_EQ(cache.Get("a", 0, Color::White()), nullptr);
}

}  // namespace
}  // namespace dino
