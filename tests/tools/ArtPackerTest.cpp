/*
 * Packs small art trees with ArtPacker, then reads the written index and page files back from disk
 * and checks names, rects, pivots and pixels. The fixture gives each test a new output folder, and
 * CapturedLog collects the errors that the packer reports. One test draws the same SVG files
 * directly with librsvg and compares the result pixel by pixel. The last test skips files
 * altogether and feeds plain coloured blocks to AtlasBuilder to check placement, page limits and
 * repeatable output.
 */
#include "tools/artpack/ArtPacker.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <cstring>
#include <fstream>
#include <set>

#include <fmt/format.h>

#include "platform/assets/FileBytes.h"
#include "platform/object/Log.h"
#include "platform/render/AtlasPage.h"
#include "platform/render/SpriteAtlas.h"
#include "support/TempFolder.h"

namespace dino {
namespace {

namespace fs = std::filesystem;

const fs::path kArt = fs::path(DINO_FIXTURE_DIR) / "art";

// Keeps the text of error lines only; other kinds are dropped. The subscription holds this, so the
// object must stay where it was built. Tests create it before the packer runs and never hand it to
// the packer.
struct CapturedLog {
  Log log;
  std::vector<std::string> errors;
  CapturedLog() {
    log.SetEcho(false);
    log.Subscribe([this](const std::string& text, LogType type) {
      if (type == LogType::Error) errors.push_back(text);
    });
  }
};

// Creates missing parent folders, so a test can name a nested file directly. An existing file is
// overwritten.
void WriteText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};
// The int casts matter: a uint8_t would be streamed as a character, and failure messages would be
// unreadable.
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

Rgba At(const RgbaImage& image, int x, int y) {
  // Pixels are four bytes each in r, g, b, a order. Neither x nor y is checked, so callers must
  // stay inside the image.
  const uint8_t* p = image.Row(y) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// The part of a page a sprite's rect covers.
RgbaImage Cut(const RgbaImage& page, const SDL_Rect& r) {
  RgbaImage out(r.w, r.h);
  // Copies row by row because the page is wider than the cut, as a rule. The rect must lie wholly
  // inside the page, since nothing here clips it.
  for (int y = 0; y < r.h; ++y) std::memcpy(out.Row(y), page.Row(r.y + y) + r.x * 4, out.Pitch());
  return out;
}

// librsvg's own rendering of a file at a size, as cairo leaves it: premultiplied ARGB words.
std::vector<uint32_t> LibrsvgPicture(const fs::path& file, int width, int height) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns one.
  EXPECT_NE(handle, nullptr) << (error ? error->message : "");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // librsvg scales the document to fit this viewport, so the same file can be drawn at any page
  // scale.
  const RsvgRectangle viewport{0, 0, double(width), double(height)};
  EXPECT_TRUE(rsvg_handle_render_document(handle, cr, &viewport, &error));
  cairo_destroy(cr);
  // Cairo needs the flush before its pixel memory is read directly.
  cairo_surface_flush(surface);
  std::vector<uint32_t> words(size_t(width) * height);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  // Cairo may pad its rows, so the source advances by the stride while the result is packed
  // tightly at width words a row.
  for (int y = 0; y < height; ++y)
    std::memcpy(&words[size_t(y) * width], data + y * cairo_image_surface_get_stride(surface), size_t(width) * 4);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return words;
}

// Builds the same word that cairo stores, alpha in the top byte. Adding 127 rounds to the nearest
// value: a channel of 3 at alpha 128 gives (384 + 127) / 255 = 2, where plain division would give
// 1.
uint32_t Premultiplied(Rgba c) {
  auto mul = [&](uint8_t v) { return (uint32_t(v) * c.a + 127) / 255; };
  return uint32_t(c.a) << 24 | mul(c.r) << 16 | mul(c.g) << 8 | mul(c.b);
}

std::optional<AtlasIndex> ReadIndex(const fs::path& file) {
  auto bytes = ReadFileBytes(file.string(), 1 << 20);
  if (!bytes) return std::nullopt;
  return AtlasIndex::Parse(std::string(bytes->begin(), bytes->end()), file.string());
}

std::optional<RgbaImage> ReadPage(const fs::path& file) {
  auto bytes = ReadFileBytes(file.string(), 64 << 20);
  if (!bytes) return std::nullopt;
  return AtlasPage::Decode(*bytes, file.string());
}

// GoogleTest builds a new fixture object for each test, so no test sees pages another one wrote.
// Cases looped over inside one test do share this folder.
class ArtPackerTest : public testing::Test {
 protected:
  test::TempFolder out_{"artpack"};
};

TEST_F(ArtPackerTest, EachFolderGetsItsPageWithTheSidecarsFolded) {
  CapturedLog log;
  // Planted before the build; the exact file list below fails if the packer leaves it there.
  WriteText(out_.Path() / "Cars/_sprites3.json", "left from a build with more art");
  ArtPacker packer;
  ASSERT_TRUE(packer.PackTree(kArt, out_.Path()));
  EXPECT_TRUE(log.errors.empty()) << testing::PrintToString(log.errors);

  std::set<std::string> files;
  // Paths are made relative with forward slashes to match the expected names. Comparing the whole
  // set catches extra files as well as missing ones.
  for (const auto& e : fs::recursive_directory_iterator(out_.Path()))
    if (e.is_regular_file()) files.insert(e.path().lexically_relative(out_.Path()).generic_string());
  EXPECT_EQ(files, (std::set<std::string>{"Cars/_sprites0.json", "Cars/_sprites0.page", "Cars/Shared/_sprites0.json",
                                          "Cars/Shared/_sprites0.page"}));

  auto cars = ReadIndex(out_.Path() / "Cars/_sprites0.json");
  ASSERT_TRUE(cars);
  // Shape libraries are never sprites of their own.
  std::vector<std::string> names;
  for (const auto& [name, entry] : cars->sprites) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"flag", "van"}));
  const AtlasEntry& van = cars->sprites.at("van");
  EXPECT_EQ(van.rect.w, 60);
  EXPECT_EQ(van.rect.h, 20);
  EXPECT_EQ(van.pivot, glm::vec2(0.5f, 0.f));
  EXPECT_FLOAT_EQ(van.pixelsPerUnit, 100.f);
  // The flag keeps only its sidecar's rect (the right half) and its pixels per unit.
  const AtlasEntry& flag = cars->sprites.at("flag");
  EXPECT_EQ(flag.rect.w, 20);
  EXPECT_EQ(flag.rect.h, 20);
  EXPECT_EQ(flag.pivot, glm::vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(flag.pixelsPerUnit, 50.f);

  auto page = ReadPage(out_.Path() / "Cars/_sprites0.page");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->width, cars->width);
  EXPECT_EQ(page->height, cars->height);
  const RgbaImage flagPixels = Cut(*page, flag.rect);
  const Rgba half = At(flagPixels, 10, 10);
  // Premultiplied, half-transparent white would hold about 128 in each channel and sum to roughly
  // 384, not 765.
  EXPECT_EQ(half.r + half.g + half.b, 3 * 255);  // straight alpha: white stays white
  EXPECT_NEAR(half.a, 128, 1);

  auto shared = ReadIndex(out_.Path() / "Cars/Shared/_sprites0.json");
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->sprites.size(), 1u);
  EXPECT_NE(shared->Find("badge"), nullptr);
}

// A group is the part of the name before the first underscore, or the whole name if there is none.
// The five names therefore form lion, tyra and wheel, which take pages 0, 1 and 2 in that order.
TEST_F(ArtPackerTest, AGroupedFolderGetsPagesPerNameGroupOthersKeepOnePage) {
  const char* kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";
  test::TempFolder tree("arttree");
  // The same five files go into both folders, so any difference in the output comes from
  // GroupPagesIn alone.
  for (const char* name : {"lion_body", "lion_head_detail", "tyra_body", "wheel", "wheel_big"}) {
    WriteText(tree.Path() / "Cars" / (std::string(name) + ".svg"), kSquare);
    WriteText(tree.Path() / "Props" / (std::string(name) + ".svg"), kSquare);
  }
  // Three groups fill pages 0 to 2, so number 3 is one that this build does not overwrite and has
  // to remove.
  WriteText(out_.Path() / "Cars/_sprites3.page", "left from a build with more groups");
  CapturedLog log;
  ArtPacker packer;
  packer.GroupPagesIn("Cars");
  ASSERT_TRUE(packer.PackTree(tree.Path(), out_.Path()));
  EXPECT_TRUE(log.errors.empty()) << testing::PrintToString(log.errors);

  // An index that cannot be read gives an empty list, so the comparison fails instead of
  // dereferencing nothing.
  auto names = [&](const fs::path& index) {
    std::vector<std::string> listed;
    auto read = ReadIndex(index);
    if (read)
      for (const auto& [name, entry] : read->sprites) listed.push_back(name);
    return listed;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(out_.Path() / "Cars/_sprites0.json"), (Names{"lion_body", "lion_head_detail"}));
  EXPECT_EQ(names(out_.Path() / "Cars/_sprites1.json"), (Names{"tyra_body"}));
  EXPECT_EQ(names(out_.Path() / "Cars/_sprites2.json"), (Names{"wheel", "wheel_big"}));
  EXPECT_EQ(ReadIndex(out_.Path() / "Cars/_sprites2.json")->page, "_sprites2.page");
  EXPECT_TRUE(ReadPage(out_.Path() / "Cars/_sprites2.page"));
  EXPECT_FALSE(fs::exists(out_.Path() / "Cars/_sprites3.page"));
  // Only "Cars" was given to GroupPagesIn, so all five sprites share page 0 here.
  EXPECT_EQ(names(out_.Path() / "Props/_sprites0.json").size(), 5u);
  EXPECT_FALSE(fs::exists(out_.Path() / "Props/_sprites1.json"));
  EXPECT_EQ(ArtPacker::GroupOf("lion_head_body"), "lion");
  EXPECT_EQ(ArtPacker::GroupOf("fire"), "fire");
}

// Samples one pixel inside each shape the van takes from a library, so a reference that resolves
// to nothing shows up as a wrong colour.
TEST_F(ArtPackerTest, ShapesFromLibrariesAreDrawnIntoTheArt) {
  ArtPacker packer;
  ASSERT_TRUE(packer.PackTree(kArt, out_.Path()));
  auto index = ReadIndex(out_.Path() / "Cars/_sprites0.json");
  auto page = ReadPage(out_.Path() / "Cars/_sprites0.page");
  ASSERT_TRUE(index && page);
  const RgbaImage van = Cut(*page, index->sprites.at("van").rect);
  EXPECT_EQ(At(van, 10, 10), (Rgba{255, 0, 0, 255}));  // href
  EXPECT_EQ(At(van, 50, 10), (Rgba{255, 0, 0, 255}));  // xlink:href
  EXPECT_EQ(At(van, 30, 10), (Rgba{0, 0, 255, 255}));  // a library in a folder below
  // A point between the shapes stays transparent, so the colours above do not come from a filled
  // background.
  EXPECT_EQ(At(van, 22, 2).a, 0);
}

TEST_F(ArtPackerTest, PagesHoldExactlyWhatLibrsvgDraws) {
  // Scale 2 puts the art on a page at twice its size; soft edges make every alpha level count.
  ArtPacker packer(2.f);
  ASSERT_TRUE(packer.PackTree(kArt, out_.Path()));
  const struct {
    const char* folder;
    const char* sprite;
    const char* file;
  } cases[] = {{"Cars", "van", "Cars/van.svg"}, {"Cars/Shared", "badge", "Cars/Shared/badge.svg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    auto index = ReadIndex(out_.Path() / c.folder / "_sprites0.json");
    auto page = ReadPage(out_.Path() / c.folder / "_sprites0.page");
    ASSERT_TRUE(index && page);
    const AtlasEntry* entry = index->Find(c.sprite);
    ASSERT_NE(entry, nullptr);
    // Pixels per unit double along with the picture, from 100 to 200, so a sprite keeps its size
    // in world units.
    EXPECT_FLOAT_EQ(entry->pixelsPerUnit, 200.f);
    const RgbaImage packed = Cut(*page, entry->rect);
    // Drawn at the packed rect's size, which already includes the scale of 2.
    const auto expected = LibrsvgPicture(kArt / c.file, entry->rect.w, entry->rect.h);
    int differing = 0, soft = 0;
    for (int y = 0; y < packed.height; ++y)
      for (int x = 0; x < packed.width; ++x) {
        const Rgba px = At(packed, x, y);
        soft += px.a > 0 && px.a < 255;
        // The page holds straight alpha and cairo premultiplied, so the page pixel is converted
        // before the two words are compared. No tolerance is allowed.
        differing += Premultiplied(px) != expected[size_t(y) * packed.width + x];
      }
    EXPECT_EQ(differing, 0);
    // Guards the test itself: with only opaque or empty pixels, the comparison would say nothing
    // about partial alpha.
    EXPECT_GT(soft, 0);
  }
}

// A 2 x 2 PNG's bytes.
std::string TinyPng(const fs::path& scratch) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  const fs::path file = scratch / "tiny.png";
  EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
  SDL_FreeSurface(surface);
  auto bytes = ReadFileBytes(file.string(), 1 << 20);
  // The scratch folder is also the packer's output folder, so the file is taken away once its
  // bytes are read.
  fs::remove(file);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Each case builds its own small tree with a single fault in it. The build must return false and
// log exactly one error, whose text contains the expected fragment.
TEST_F(ArtPackerTest, BadArtFailsTheBuildNamingTheFile) {
  const std::string png = TinyPng(out_.Path());
  const char* kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";
  // Paths are relative to the tree's root. In the first case the library does exist, so the
  // refusal is about where it lies rather than a missing file.
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    const char* expected;
  } cases[] = {
      {"library in a parent folder",
       {{"_parts.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>"},
        {"Cars/van.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><use href="../_parts.svg#w"/></svg>)"}},
       "van.svg: reference \"../_parts.svg#w\""},
      {"missing library",
       {{"van.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><use href="_gone.svg#w"/></svg>)"}},
       "reference \"_gone.svg#w\""},
      {"art that is not a library",
       {{"wheel.svg", kSquare},
        {"van.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><use xlink:href='wheel.svg#w' xmlns:xlink="http://www.w3.org/1999/xlink"/></svg>)"}},
       "reference \"wheel.svg#w\""},
      {"two sidecars", {{"a.svg", kSquare}, {"a.meta.json", "{}"}, {"a.svg.meta.json", "{}"}}, "has two sidecars"},
      {"bad sidecar", {{"a.svg", kSquare}, {"a.meta.json", R"({"pivot": 3})"}}, "pivot must be [x, y]"},
      {"two files for one sprite", {{"a.svg", kSquare}, {"a.png", png}}, "Sprite \"a\" has two files"},
      {"too large", {{"big.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="5000" height="10"/>)"}}, "side cap"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder tree("arttree");
    for (const auto& [path, text] : c.files) WriteText(tree.Path() / path, text);
    CapturedLog log;
    ArtPacker packer;
    EXPECT_FALSE(packer.PackTree(tree.Path(), out_.Path()));
    // ASSERT, because the next line reads errors[0].
    ASSERT_EQ(log.errors.size(), 1u) << testing::PrintToString(log.errors);
    EXPECT_NE(log.errors[0].find(c.expected), std::string::npos) << log.errors[0];
  }
}

// A picture as one colour, to see where it lands.
ArtSprite Block(std::string name, int w, int h, uint8_t shade) {
  ArtSprite s;
  s.name = std::move(name);
  s.image = RgbaImage(w, h);
  // Steps one pixel at a time and sets only red and alpha; the tests tell blocks apart by red.
  for (size_t i = 0; i < s.image.pixels.size(); i += 4) {
    s.image.pixels[i] = shade;
    s.image.pixels[i + 3] = 255;
  }
  return s;
}

// Runs the same nine blocks with the builder's own side limit and with 100, and checks that each
// block keeps its size, stays inside its page and is not painted over.
TEST(AtlasBuilderTest, SpritesLieApartInsideTheirPagesAndNewPagesOpenWhenFull) {
  std::vector<ArtSprite> sprites;
  const int sizes[][2] = {{40, 30}, {10, 60}, {64, 64}, {1, 1}, {33, 7}, {64, 20}, {20, 64}, {50, 50}, {5, 40}};
  // Shades start at 1, so no block has a red value of 0, and the number in a name leads back to
  // its size and shade.
  for (int i = 0; i < 9; ++i) sprites.push_back(Block(fmt::format("s{}", i), sizes[i][0], sizes[i][1], uint8_t(i + 1)));
  const auto pageFile = [](int n) { return fmt::format("p{}", n); };
  for (int maxSide : {AtlasBuilder::kMaxSide, 100}) {
    SCOPED_TRACE(maxSide);
    // The plus turns the lambda, which captures nothing, into a plain function pointer.
    const auto pages = AtlasBuilder::Build(sprites, +pageFile, maxSide);
    if (maxSide == 100) {
      // The blocks cover 11388 pixels in all and a 100 x 100 page holds 10000, so one page can
      // never be enough.
      EXPECT_GT(pages.size(), 1u);
    }
    std::vector<std::pair<int, SDL_Rect>> placed;
    for (size_t p = 0; p < pages.size(); ++p) {
      const BuiltPage& page = pages[p];
      EXPECT_EQ(page.index.page, fmt::format("p{}", p));
      EXPECT_LE(page.pixels.width, maxSide);
      EXPECT_LE(page.pixels.height, maxSide);
      for (const auto& [name, e] : page.index.sprites) {
        // "s4" gives 4, the row in sizes and one less than the shade.
        const int i = std::stoi(name.substr(1));
        EXPECT_EQ(e.rect.w, sizes[i][0]);
        EXPECT_EQ(e.rect.h, sizes[i][1]);
        EXPECT_LE(e.rect.x + e.rect.w, page.pixels.width);
        EXPECT_LE(e.rect.y + e.rect.h, page.pixels.height);
        // Its own colour at both corners: nothing drawn over it.
        EXPECT_EQ(At(page.pixels, e.rect.x, e.rect.y).r, i + 1) << name;
        EXPECT_EQ(At(page.pixels, e.rect.x + e.rect.w - 1, e.rect.y + e.rect.h - 1).r, i + 1) << name;
        placed.push_back({int(p), e.rect});
      }
    }
    // Catches a sprite that was left out, which the loop above would simply not visit.
    ASSERT_EQ(placed.size(), sprites.size());
    for (size_t a = 0; a < placed.size(); ++a)
      for (size_t b = a + 1; b < placed.size(); ++b) {
        // Rects on different pages may share coordinates, so only pairs on one page are compared.
        if (placed[a].first != placed[b].first) continue;
        const SDL_Rect& r = placed[a].second;
        // Grown by the padding, no two rects meet.
        const SDL_Rect grown{r.x - AtlasBuilder::kPadding, r.y - AtlasBuilder::kPadding, r.w + 2 * AtlasBuilder::kPadding,
                             r.h + 2 * AtlasBuilder::kPadding};
        // Only one rect of the pair is grown, so the gap asked for is one padding, not two.
        EXPECT_FALSE(SDL_HasIntersection(&grown, &placed[b].second)) << a << " and " << b;
      }
    // The same sprites, the same pages.
    const auto again = AtlasBuilder::Build(sprites, +pageFile, maxSide);
    // Checked first because the loop indexes both lists by the same number.
    ASSERT_EQ(again.size(), pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
      EXPECT_EQ(again[p].index.Dump(), pages[p].index.Dump());
      // Compares raw bytes, so the space between sprites must match as well.
      EXPECT_EQ(again[p].pixels.pixels, pages[p].pixels.pixels);
    }
  }
}

}  // namespace
}  // namespace dino
