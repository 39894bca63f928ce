// Indexes as the packer writes them are read on a quick path; any other text goes to the
// general reader. Both must give the same index, and refuse the same way.
#include <gtest/gtest.h>

#include "platform/render/AtlasIndex.h"
#include "render/RenderTestSupport.h"

namespace dino::test {
namespace {

AtlasIndex Sample() {
  AtlasIndex index;
  index.page = "_sprites3.page";
  index.width = 300;
  index.height = 200;
  index.sprites["body"] = {{0, 0, 120, 80}, {0.5f, 0.f}, 100.f};
  index.sprites["lion_head_detail"] = {{122, 0, 60, 60}, {0.25f, 0.75f}, 37.5f};
  index.sprites["Textures/Cars/wheel"] = {{0, 82, 30, 30}, {-0.1f, 1.3f}, 0.001f};
  index.sprites["caf\xc3\xa9 \"quoted\""] = {{200, 100, 100, 100}, {0.333333343f, 1e-7f}, 1234567.f};
  return index;
}

TEST(AtlasIndexTest, WrittenAndOtherwiseLaidOutIndexesReadAlike) {
  const AtlasIndex sample = Sample();
  const std::string dumped = sample.Dump();
  auto read = AtlasIndex::Parse(dumped, "dumped");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Dump(), dumped);

  // The same values laid out by hand: another key order, extra keys, escapes, integer and
  // exponent forms, no whitespace. The quick path leaves these to the general reader.
  const std::string other = std::string(R"({"sprites": {"body": {"pixelsPerUnit": 1e2, "rect": [0, 0, 120, 80], "pivot": [0.5, -0], "note": 1},)") +
                            R"("lion_head_detail": {"rect": [122, 0, 60, 60], "pivot": [0.25, 0.75], "pixelsPerUnit": 37.5},)" +
                            R"("Textures\/Cars\/wheel": {"rect": [0, 82, 30, 30], "pivot": [-0.1, 1.3], "pixelsPerUnit": 0.001},)" +
                            "\"caf\\u00e9 \\\"quoted\\\"\": {\"rect\":[200,100,100,100],\"pivot\":[0.333333343,1e-7],\"pixelsPerUnit\":1234567}}," +
                            R"("size": [300, 200], "page": "_sprites3.page", "format": 1})";
  auto again = AtlasIndex::Parse(other, "other");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Dump(), dumped);

  // A name given twice keeps its last entry, as the general reader has it.
  auto twice = AtlasIndex::Parse(R"({"format": 1, "page": "p.page", "size": [8, 4], "sprites": {
      "a": {"rect": [6, 0, 4, 4], "pivot": [0, 0], "pixelsPerUnit": 1},
      "a": {"rect": [4, 0, 4, 4], "pivot": [0, 0], "pixelsPerUnit": 1}}})",
                                 "twice");
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->sprites.size(), 1u);
  EXPECT_EQ(twice->sprites.at("a").rect.x, 4);
}

TEST(AtlasIndexTest, IndexesInTheWrittenLayoutAreRefusedWithTheGeneralReadersReasons) {
  const std::string head = R"({"format": 1, "page": "p.page", "size": [8, 4],
 "sprites": {
  "a": {"rect": )";
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {head + R"([6, 0, 4, 4], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}
 }}
)",
       "'a' rect [6, 0, 4, 4] lies outside the 8 x 4 page"},
      {head + R"([0, 0, 4, 4], "pivot": [0.5, 0.5], "pixelsPerUnit": 0}
 }}
)",
       "'a' pixelsPerUnit must be a positive number"},
      {head + R"([0, 0, 4, 4], "pivot": [0.5, 0.5], "pixelsPerUnit": 1e999}
 }}
)",
       "not a JSON object"},
      {R"({"format": 1, "page": "p.page", "size": [0, 4], "sprites": {}})", "\"size\" must be positive"},
      {R"({"format": 2, "page": "p.page", "size": [8, 4], "sprites": {}})", "format must be 1"},
      {R"({"format": 1, "page": "a/p.page", "size": [8, 4], "sprites": {}})", "must name a file beside the index"},
      {R"({"format": 1, "page": "p.page", "size": [8, 4], "sprites": {}} // note)", "not a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RenderLogCapture capture;
    EXPECT_FALSE(AtlasIndex::Parse(c.text, "idx"));
    ASSERT_EQ(capture.lines.size(), 1u) << ::testing::PrintToString(capture.lines);
    EXPECT_TRUE(capture.Contains(c.reason) && capture.Contains("atlas index 'idx'")) << capture.lines[0];
  }
}

}  // namespace
}  // namespace dino::test
