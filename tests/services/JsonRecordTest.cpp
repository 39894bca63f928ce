/*
 * Reads JSON text into plain structs and checks what is accepted, defaulted, cut or refused. Each
 * struct lists its keys and members in Describe, and the reader follows those lists down through
 * nested records and lists. Member initialisers serve as the defaults for keys that are absent or
 * null. A value of the wrong kind rejects the whole document with one logged error, while an
 * overlong list is only shortened with a warning.
 */
#include "platform/data/JsonRecord.h"

#include <gtest/gtest.h>

#include "platform/data/Fields.h"  // the components' field lists live beside it in one file
#include "services/LogCapture.h"

namespace dino {
namespace {

// Alpha starts at 255 rather than 0, so a test can tell a kept default from a zeroed field.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
  // Each call pairs a JSON key with a member pointer and returns something callable again, which
  // allows the chain. A member left out here would not be filled from the document.
  static void Describe(JsonRecordFields<Rgba>& f) { f("r", &Rgba::r)("g", &Rgba::g)("b", &Rgba::b)("a", &Rgba::a); }
};

struct Item {
  int AppID = 0;
  std::string AppName = "unnamed";
  float Scale = 1.0f;
  bool Enabled = false;
  static void Describe(JsonRecordFields<Item>& f) {
    f("AppID", &Item::AppID)("AppName", &Item::AppName)("Scale", &Item::Scale)("Enabled", &Item::Enabled);
  }
};

struct Config {
  // Starts at -1 so that a null, which keeps the default, cannot be mistaken for a value read as
  // 0.
  int Count = -1;
  double Ratio = 0;
  Rgba BGColor;
  std::vector<Item> Items;
  std::vector<int> Ids;
  std::vector<std::vector<int>> Groups;
  static void Describe(JsonRecordFields<Config>& f) {
    f("Count", &Config::Count)("Ratio", &Config::Ratio)("BGColor", &Config::BGColor)("Items", &Config::Items)(
        "Ids", &Config::Ids)("Groups", &Config::Groups);
  }
};

TEST(JsonRecord, MapsFieldsNestedRecordsAndLists) {
  test::LogCapture log;
  auto config = ReadJsonRecord<Config>(R"({
    // comments are allowed in our configurations
    "Count": 2, "Ratio": 3,
    "BGColor": {"r": 10, "g": 20, "b": 30},
    "Items": [{"AppID": 7, "AppName": "Rocket", "Scale": 0.5, "Enabled": true}, {"AppID": 8}, null],
    "Ids": [1, 2, 3],
    "Groups": [[1], [], [2, 3]]
  })");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->Count, 2);
  EXPECT_DOUBLE_EQ(config->Ratio, 3.0);  // an integer is a fine float
  EXPECT_EQ(config->BGColor.b, 30);
  EXPECT_EQ(config->BGColor.a, 255);  // missing key keeps the initial value
  // The null entry still takes its place in the list, so later entries would keep their index.
  ASSERT_EQ(config->Items.size(), 3u);
  EXPECT_EQ(config->Items[0].AppName, "Rocket");
  EXPECT_FLOAT_EQ(config->Items[0].Scale, 0.5f);
  EXPECT_TRUE(config->Items[0].Enabled);
  EXPECT_EQ(config->Items[1].AppName, "unnamed");
  EXPECT_FLOAT_EQ(config->Items[1].Scale, 1.0f);
  EXPECT_EQ(config->Items[2].AppID, 0);  // a null entry is a default record
  EXPECT_EQ(config->Ids, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(config->Groups[2], (std::vector<int>{2, 3}));
  EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning), 0u);
}

// Unknown keys are skipped whatever they contain, at the top level and inside list entries alike,
// so a document may carry more than the struct describes.
TEST(JsonRecord, MissingUnknownAndNullKeysKeepDefaults) {
  test::LogCapture log;
  auto config = ReadJsonRecord<Config>(R"({"Unknown": {"deep": [1, "x"]}, "Count": null, "Items": [{"Extra": 1}]})");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->Count, -1);
  EXPECT_TRUE(config->Ids.empty());
  ASSERT_EQ(config->Items.size(), 1u);
  EXPECT_EQ(config->Items[0].AppName, "unnamed");
  EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST(JsonRecord, WrongKindRejectsTheWholeDocument) {
  struct Case {
    const char* text;
    const char* errorPart;
  };
  // Each message names the path to the offending value, with indexes from 0: in Items[1].Enabled
  // the first entry was fine and the second was not. Conversion goes one way: an integer may fill
  // a float, but 2.5 does not fill an int, nor 1 a bool. 3000000000 is an integer but lies above
  // 2147483647, so it gets the range message.
  const Case cases[] = {
      {R"({"Count": "2"})", "Count expects an integer, got string"},
      {R"({"Count": 2.5})", "Count expects an integer, got number"},
      {R"({"Count": 3000000000})", "Count expects an integer in range"},
      {R"({"Count": -3000000000})", "Count expects an integer in range"},
      {R"({"Ratio": "big"})", "Ratio expects a number"},
      {R"({"Items": [{"AppID": 1}, {"AppID": 1, "Enabled": 1}]})", "Items[1].Enabled expects true or false, got integer"},
      {R"({"Items": [{"AppName": 5}]})", "Items[0].AppName expects a string"},
      {R"({"Items": {"AppID": 1}})", "Items expects a list, got object"},
      {R"({"Items": [3]})", "Items[0] expects an object"},
      {R"({"BGColor": [1, 2, 3]})", "BGColor expects an object, got array"},
      {R"({"Groups": [[1], ["x"]]})", "Groups[1][0] expects an integer"},
      {R"([1, 2])", "document expects an object, got array"},
      {R"({"Count": 2)", "not valid JSON"},
      {"", "not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh log for each case, so that the count of exactly one error is not raised by earlier
    // cases.
    test::LogCapture log;
    JsonRecordOptions options;
    options.documentName = "AdConfig.json";
    EXPECT_FALSE(ReadJsonRecord<Config>(c.text, options));
    ASSERT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Has(LogType::Error, std::string("AdConfig.json rejected: ") + c.errorPart)) << log.Lines()[0].text;
  }
}

TEST(JsonRecord, LongListsAreCutWithAWarning) {
  test::LogCapture log;
  std::string text = R"({"Items": [)";
  for (int i = 0; i < 300; ++i) {
    // Appended piece by piece: g++ 12 misreads "text" + std::string&& as an overflow.
    if (i) text += ',';
    text += R"({"AppID": )";
    text += std::to_string(i);
    text += '}';
  }
  text += "]}";
  auto config = ReadJsonRecord<Config>(text);
  ASSERT_TRUE(config);
  ASSERT_EQ(config->Items.size(), 256u);
  // AppID equals the position in the list, so a last value of 255 shows that the first 256 entries
  // stay and the tail is dropped.
  EXPECT_EQ(config->Items.back().AppID, 255);
  EXPECT_TRUE(log.Has(LogType::Warning, "list Items has 300 entries; keeping the first 256"));

  JsonRecordOptions small;
  small.maxListLength = 2;
  EXPECT_EQ(ReadJsonRecord<Config>(R"({"Ids": [1, 2, 3]})", small)->Ids, (std::vector<int>{1, 2}));
}

TEST(JsonRecord, DeepNestingIsRefusedBeforeParsing) {
  test::LogCapture log;
  // The brackets sit under a key the record does not describe, so the depth limit covers the whole
  // text and not just the mapped fields. The last check puts 1000 brackets and an escaped quote
  // inside a string, where the scan must not take that quote for the string's end.
  std::string deep = "{\"Unknown\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_FALSE(ReadJsonRecord<Config>(deep));
  EXPECT_TRUE(log.Has(LogType::Error, "nested deeper than 64 levels"));
  // Brackets inside strings do not count.
  EXPECT_TRUE(ReadJsonRecord<Config>("{\"Unknown\": \"" + std::string(1000, '[') + "\\\"\"}"));
}

}  // namespace
}  // namespace dino
