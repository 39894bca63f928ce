/*
 * Checks how promo configuration text, picture names and server addresses are handled, using
 * literal input and no world or server. Each test calls a function and compares what it returns.
 * The parsers answer with a record or with nothing, so a value can be corrected inside a kept
 * record or can cost the whole text. The address tests first build a root from a store, a region
 * and a path, then judge whether such a root is well formed and may be fetched.
 */
#include <gtest/gtest.h>

#include "frontend/AdMessages.h"
#include "frontend/PromoServers.h"

namespace dino {
namespace {

TEST(AdConfigTest, ConfigurationsMapTheirKeysAndKeepOutHostileValues) {
  // PosterNum 2000000000 still fits a signed 32-bit integer, so the record is kept and the count
  // lowered to the cap. A number too big for its field refuses the whole text instead, as the bad
  // inputs below show. The key Unknown fills no field and does no harm.
  auto message = ParseAdMessage(R"({
    "Type": 1, "BGColor": {"r": 255, "g": 128, "b": 0, "a": 255}, "PosterNum": 2000000000,
    "GoogleMaxNum": -5, "PosterList": [3, 4], "Unknown": {"deep": true},
    "ADItemMessages": [
      {"AppID": 3, "RandomAd": true, "GoogleAdd": "https://play.store.test/3", "IconAdTexName": "icon_3.v2",
       "BigAdTexName": "../../etc/passwd", "TitleButtonTexNameEn": "a/b", "TitleButtonTexNameCn": "btn%20x"}
    ]})");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->Type, 1);
  EXPECT_EQ(message->BGColor.g, 128);
  EXPECT_EQ(message->PosterNum, int(kAdListCap)) << "counts drive draw loops: held to the list cap";
  EXPECT_EQ(message->GoogleMaxNum, 0);
  EXPECT_EQ(message->PosterList, (std::vector<int32_t>{3, 4}));
  EXPECT_TRUE(message->GoogleList.empty()) << "a missing list is an empty one";
  ASSERT_EQ(message->ADItemMessages.size(), 1u);
  const AdItemMessage& item = message->ADItemMessages[0];
  EXPECT_EQ(item.IconAdTexName, "icon_3.v2");
  EXPECT_EQ(item.BigAdTexName, "") << "a name that climbs out of the picture folder is dropped";
  // One '/' or '%' is enough to empty a name, yet the item stays in the list with its good fields.
  EXPECT_EQ(item.TitleButtonTexNameEn, "");
  EXPECT_EQ(item.TitleButtonTexNameCn, "");

  // Some keys start with an underscore that the fields do not have: _GeneralMode fills
  // GeneralMode. A list left out, here the fixed one, comes back empty rather than failing the
  // parse.
  auto top = ParseAiAdMessage(R"({"Type": 0, "MaxNum": 3, "_GeneralMode": true, "_GeneralAdType": 0,
                                  "_GeneralSmartAdList": [5, 6, 7], "ADUnitMessages": [{"AppID": 5, "iconName": "i5"}]})");
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->GeneralMode);
  EXPECT_EQ(top->GeneralSmartAdList, (std::vector<int32_t>{5, 6, 7}));
  EXPECT_TRUE(top->GeneralFixedAdList.empty());
  ASSERT_EQ(top->ADUnitMessages.size(), 1u);
  EXPECT_EQ(top->ADUnitMessages[0].iconName, "i5");

  // Text that does not map onto the record is refused as a whole.
  for (const char* bad : {"not json", R"({"Type": "one"})", R"({"PosterList": [1, "x"]})",
                          R"({"BGColor": {"r": 300}})", R"({"ADItemMessages": [{"AppID": 4294967296}]})", "[1, 2]"}) {
    // The bad values include a colour channel of 300, above 255, and an AppID of 4294967296, which
    // is 2^32 and fits no 32-bit field. The last text is valid JSON, but its root is an array
    // where an object is needed.
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseAdMessage(bad));
  }
  // The number 1 does not stand in for true: a flag has to be a JSON boolean.
  EXPECT_FALSE(ParseAiAdMessage(R"({"_GeneralMode": 1})"));
}

TEST(AdConfigTest, PictureNamesStayInsideThePictureFolder) {
  struct Case {
    std::string name;
    bool safe;
  };
  // A single dot inside a name is fine, but two in a row or one at the start are not. The two long
  // names mark the length limit: 64 characters pass and 65 fail.
  const Case cases[] = {{"poster_01", true}, {"icon-2.v3", true},  {"", false},     {"..", false},
                        {"a..b", false},     {".hidden", false},   {"a/b", false},  {"a\\b", false},
                        {"x?y=1", false},    {"name#frag", false}, {"日本", false}, {std::string(65, 'a'), false}, {std::string(64, 'a'), true}};
  for (const Case& c : cases) EXPECT_EQ(IsSafePictureName(c.name), c.safe) << c.name;
}

TEST(AdConfigTest, EachStoreAndRegionHasItsOwnServer) {
  // Each entry has a different host, so a wrong choice shows in the result. They also differ in
  // their ending: none, a final '/', and a path of their own that must be kept.
  PromoServerTable table;
  table.google = "https://g.host";
  table.amazon = "https://a.host/";
  table.huawei = "https://h.host/promo";
  table.appleChina = "https://cn.host";
  table.appleOther = "https://us.host";
  struct Case {
    ExportType store;
    const char* region;
    const char* root;
  };
  // The region matters to Apple alone here: Google with "CN" still gets the Google server.
  const Case cases[] = {
      {ExportType::Google, "CN", "https://g.host/ad2/"},
      {ExportType::Amazon, "", "https://a.host/ad2/"},  // a final '/' in the table is not doubled
      {ExportType::HuaWei, "", "https://h.host/promo/ad2/"},
      {ExportType::Apple, "CN", "https://cn.host/ad2/"},
      {ExportType::Apple, "cn", "https://us.host/ad2/"},  // the code is compared whole, case and all
      {ExportType::Apple, "", "https://us.host/ad2/"},
      {ExportType::Apple, "CNX", "https://us.host/ad2/"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PromoServers::ChooseRoot(table, c.store, c.region, PromoServers::kButtonPath), c.root)
        << int(c.store) << " " << c.region;
  // The path argument picks the folder and leaves the choice of server alone: the same store and
  // region gave /ad2/ with kButtonPath.
  EXPECT_EQ(PromoServers::ChooseRoot(table, ExportType::Apple, "CN", PromoServers::kPanelPath), "https://cn.host/adtop/");
  EXPECT_EQ(PromoServers::ChooseRoot(PromoServerTable{}, ExportType::Google, "", PromoServers::kButtonPath), "")
      << "no server in the table: no root";
}

TEST(AdConfigTest, OnlyHttpRootsOfRealHostsAreFetched) {
  struct Case {
    const char* root;
    bool valid;
    bool fetch;
  };
  // valid is about the form of the root, while fetch also turns away placeholder hosts. So a root
  // can be valid and still not be fetched, but no row is fetched without being valid.
  const Case cases[] = {
      {"https://promo.host.test/ad2/", true, true},
      {"http://127.0.0.1:8080/us4/ad2/", true, true},
      {"HTTPS://Promo.Host.Test/ad2/", true, true},
      {"https://promo.dinobump.example/ad2/", true, false},  // the shipped placeholders
      {"https://promo.server.invalid/ad2/", true, false},
      {"https://promo.host.test/ad2", false, false},  // file names are appended directly
      {"ftp://promo.host.test/ad2/", false, false},
      {"file:///etc/ad2/", false, false},
      {"javascript:alert(1)//", false, false},
      {"https:///ad2/", false, false},
      {"https://user@promo.host.test/ad2/", false, false},
      {"https://promo.host.test/a b/", false, false},
      {"https://promo.host.test/?x=/", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PromoServers::IsValidRoot(c.root), c.valid) << c.root;
    EXPECT_EQ(PromoServers::CanFetch(c.root), c.fetch) << c.root;
  }
}

}  // namespace
}  // namespace dino
