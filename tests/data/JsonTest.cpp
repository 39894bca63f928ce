// Data files are read by a quick reader that hands anything unusual to the JSON library's
// parser: whatever the text, the result (or the error) is the library's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace dino::test {
namespace {

// What the library makes of the text (comments allowed or not); nullopt with its message on failure.
std::optional<Json> LibraryParse(const std::string& text, bool comments, std::string& error) {
  try {
    return Json::parse(text, nullptr, true, comments);
  } catch (const Json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

TEST(JsonTest, ReadsEveryTextAsTheLibraryDoes) {
  const std::vector<std::string> texts = {
      // Values and their kinds.
      R"({"a": 1, "b": -2, "c": 1.5, "d": true, "e": false, "f": null, "g": "x", "h": [], "i": {}})",
      "0", "-0", "-0.0", "1e5", "1E+5", "2.5e-3", "18446744073709551615", "18446744073709551616",
      "-9223372036854775808", "-9223372036854775809", "1e999", "-1e999", "4.9e-324", "1e-400",
      "0.1", "123456789012345678901234567890", "3.141592653589793238462643383279",
      // Numbers that are not numbers.
      "01", "-", "1.", ".5", "+1", "1e", "1e+", "-01", "0x10", "1.5.2", "NaN", "Infinity",
      // Strings: escapes, UTF-8, control characters.
      R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u0041\u00e9\u20ac\u0000")", R"("\ud83d\ude00")", R"("\ud83d")",
      R"("\ude00")", R"("\u12")", R"("\x41")", "\"caf\xc3\xa9 \xe4\xbd\xa0\xe5\xa5\xbd \xf0\x9f\x98\x80\"",
      "\"\xc3\"", "\"\xc0\x80\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xff\"", "\"a\tb\"",
      "\"a\nb\"", std::string("\"a\0b\"", 5), "\"open",
      // Comments and whitespace.
      "// lead\n{\"a\": 1} // tail", "/* a */ [1, /* b */ 2] /* c */", "[1] //", "/* open [1]", "[1] /",
      "{\"a\": 1 /", "[1, // one\r 2]", std::string("[1] // x\0y", 10), std::string("[1, /* \0 */ 2]", 14),
      " \t\r\n{ } \n", "", "   ", "// only a comment",
      // Structure.
      R"({"a": 1, "a": 2, "b": {"a": 3}})", "[1, 2,]", "{\"a\": 1,}", "{,}", "[,]", "{\"a\" 1}", "{\"a\": }",
      "{1: 2}", "[1 2]", "[1] [2]", "[1]]", "{\"a\": [1, {\"b\": [true, null]}]}", "\xef\xbb\xbf[1]", "tru", "nul",
      "truex", "[true false]", std::string(200, '[') + std::string(200, ']'),
  };
  for (bool comments : {true, false}) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(testing::Message() << (comments ? "comments: " : "no comments: ") << text.substr(0, 60));
      std::string ours, theirs;
      auto mine = ParseJson(text, &ours, comments);
      auto library = LibraryParse(text, comments, theirs);
      ASSERT_EQ(mine.has_value(), library.has_value()) << ours;
      if (!library) {
        EXPECT_EQ(ours, theirs);
        continue;
      }
      EXPECT_EQ(*mine, *library);
      EXPECT_EQ(mine->dump(), library->dump());  // kinds too: 1 and 1.0 compare equal
      // The kind of every number is kept (unsigned, signed, floating).
      if (mine->is_number()) {
        EXPECT_EQ(mine->type(), library->type());
      }
    }
  }
}

TEST(JsonTest, TheNestingCapHoldsOnEveryPath) {
  for (const char* open : {"[", "{\"a\": "}) {
    for (int levels : {kMaxJsonDepth, kMaxJsonDepth + 1}) {
      std::string text;
      for (int i = 0; i < levels; ++i) text += open;
      text += "1";
      for (int i = 0; i < levels; ++i) text += open[0] == '[' ? "]" : "}";
      std::string error;
      EXPECT_EQ(ParseJson(text, &error).has_value(), levels == kMaxJsonDepth) << open << levels;
      if (levels > kMaxJsonDepth) {
        EXPECT_NE(error.find("nest deeper than 256"), std::string::npos) << error;
      }
    }
  }
}

}  // namespace
}  // namespace dino::test
