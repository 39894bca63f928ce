/*
 * Turns the promotion JSON texts into records. Each DescribeRecord overload ties JSON keys to
 * members, and the RecordValue specialisations let the reader use those mappings for nested
 * records and lists too. The Parse functions read a text and, for the two downloaded
 * configurations, then clamp the counts and clear unusable picture names, so that button and page
 * can loop over counts and build picture addresses without checking again.
 */
#include "frontend/AdMessages.h"

#include <algorithm>
#include <cctype>

#include "platform/data/JsonRecord.h"
#include "platform/object/Log.h"

namespace dino {

// The records are mapped here, away from the component field lists (whose names clash).
void DescribeRecord(JsonRecordFields<AdColor>& f) {
  f("r", &AdColor::r)("g", &AdColor::g)("b", &AdColor::b)("a", &AdColor::a);
}
// Declared ahead of the macro because a full specialisation is compiled where it stands: its call
// to DescribeRecord must already see the overload for its type.
void DescribeRecord(JsonRecordFields<AdItemMessage>& f);
void DescribeRecord(JsonRecordFields<AdMessage>& f);
void DescribeRecord(JsonRecordFields<AdUnitMessage>& f);
void DescribeRecord(JsonRecordFields<AiAdMessage>& f);
void DescribeRecord(JsonRecordFields<PromoServerTable>& f);

// Defines how a value of type T is read: anything but a JSON object is reported as a failure,
// otherwise T's mapping is built and applied. A new record type needs a DescribeRecord overload
// and a line in the list below.
#define DINO_PROMO_RECORD(T)                                                        \
  template <>                                                                       \
  struct RecordValue<T> {                                                           \
    static bool Read(const nlohmann::json& v, T& out, JsonRecordReader& r) {        \
      if (!v.is_object()) return r.Fail("an object", v);                            \
      JsonRecordFields<T> fields;                                                       \
      DescribeRecord(fields);                                                       \
      return fields.Read(v, out, r);                                                \
    }                                                                               \
  };
// The specialisations have to come before the first code that would instantiate RecordValue for
// these types, so they stand above the mappings that contain nested records.
DINO_PROMO_RECORD(AdColor)
DINO_PROMO_RECORD(AdItemMessage)
DINO_PROMO_RECORD(AdMessage)
DINO_PROMO_RECORD(AdUnitMessage)
DINO_PROMO_RECORD(AiAdMessage)
DINO_PROMO_RECORD(PromoServerTable)
#undef DINO_PROMO_RECORD

void DescribeRecord(JsonRecordFields<AdItemMessage>& f) {
  // The strings are the keys as they appear in the JSON. Renaming a member is harmless, but
  // changing a string stops the value from being found, and the member then keeps its initial
  // value.
  f("AppID", &AdItemMessage::AppID)("SortID", &AdItemMessage::SortID)("RandomAd", &AdItemMessage::RandomAd)(
      "RandomAdPoster", &AdItemMessage::RandomAdPoster)("IconChineseName", &AdItemMessage::IconChineseName)(
      "IconEnglishName", &AdItemMessage::IconEnglishName)("AppleAdd", &AdItemMessage::AppleAdd)(
      "GoogleAdd", &AdItemMessage::GoogleAdd)("AmazonAdd", &AdItemMessage::AmazonAdd)(
      "HuaWeiAdd", &AdItemMessage::HuaWeiAdd)("OthersAdd", &AdItemMessage::OthersAdd)(
      "TitleButtonTexNameEn", &AdItemMessage::TitleButtonTexNameEn)(
      "TitleButtonTexNameCn", &AdItemMessage::TitleButtonTexNameCn)("BigAdTexName", &AdItemMessage::BigAdTexName)(
      "IconAdTexName", &AdItemMessage::IconAdTexName)("BigAdTexHeightEn", &AdItemMessage::BigAdTexHeightEn)(
      "BigAdTexHeightCn", &AdItemMessage::BigAdTexHeightCn)("IconAdTexHeightEn", &AdItemMessage::IconAdTexHeightEn)(
      "IconAdTexHeightCn", &AdItemMessage::IconAdTexHeightCn);
}

void DescribeRecord(JsonRecordFields<AdMessage>& f) {
  f("Type", &AdMessage::Type)("BGColor", &AdMessage::BGColor)("PosterNum", &AdMessage::PosterNum)(
      "AppMaxNum", &AdMessage::AppMaxNum)("GoogleMaxNum", &AdMessage::GoogleMaxNum)(
      "AmazonMaxNum", &AdMessage::AmazonMaxNum)("HuaWeiMaxNum", &AdMessage::HuaWeiMaxNum)(
      "OthersMaxNum", &AdMessage::OthersMaxNum)("PosterList", &AdMessage::PosterList)(
      "GoogleList", &AdMessage::GoogleList)("AppleList", &AdMessage::AppleList)("AmazonList", &AdMessage::AmazonList)(
      "HuaWeiList", &AdMessage::HuaWeiList)("OthersList", &AdMessage::OthersList)(
      "ADItemMessages", &AdMessage::ADItemMessages);
}

void DescribeRecord(JsonRecordFields<AdUnitMessage>& f) {
  f("AppID", &AdUnitMessage::AppID)("SortID", &AdUnitMessage::SortID)("ChineseName", &AdUnitMessage::ChineseName)(
      "EnglishName", &AdUnitMessage::EnglishName)("AppleAdd", &AdUnitMessage::AppleAdd)(
      "GoogleAdd", &AdUnitMessage::GoogleAdd)("AmazonAdd", &AdUnitMessage::AmazonAdd)(
      "HuaWeiAdd", &AdUnitMessage::HuaWeiAdd)("iconName", &AdUnitMessage::iconName)(
      "AppleSmartAdList", &AdUnitMessage::AppleSmartAdList)("AppleFixedAdList", &AdUnitMessage::AppleFixedAdList)(
      "GoogleSmartAdList", &AdUnitMessage::GoogleSmartAdList)("GoogleFixedAdList", &AdUnitMessage::GoogleFixedAdList)(
      "AmazonSmartAdList", &AdUnitMessage::AmazonSmartAdList)("AmazonFixedAdList", &AdUnitMessage::AmazonFixedAdList)(
      "HuaWeiSmartAdList", &AdUnitMessage::HuaWeiSmartAdList)("HuaWeiFixedAdList", &AdUnitMessage::HuaWeiFixedAdList);
}

void DescribeRecord(JsonRecordFields<AiAdMessage>& f) {
  // Four keys carry a leading underscore that their members lack; the others match the member
  // names.
  f("Type", &AiAdMessage::Type)("BGColor", &AiAdMessage::BGColor)("MaxNum", &AiAdMessage::MaxNum)(
      "_GeneralMode", &AiAdMessage::GeneralMode)("_GeneralAdType", &AiAdMessage::GeneralAdType)(
      "_GeneralFixedAdList", &AiAdMessage::GeneralFixedAdList)("_GeneralSmartAdList", &AiAdMessage::GeneralSmartAdList)(
      "ADUnitMessages", &AiAdMessage::ADUnitMessages);
}

// The name ends up in an address as "Texture/" + name + extension. Refusing '/', '\\' and '%'
// through the character list, and ".." separately, keeps it inside that folder: "icon_7.v2"
// passes, while "../icon", "a..b" and ".icon" do not. A length of 64 is accepted, 65 is not.
bool IsSafePictureName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '.' || name.back() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  // The parameter is unsigned char because std::isalnum is undefined for negative values, which
  // bytes above 127 give where char is signed.
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || c == '.';
  });
}

namespace {

// Limits for downloaded texts: lists are bound by the same cap as the counts, and nesting by a
// depth of 8. The name serves the log messages.
JsonRecordOptions Options(const char* name) {
  JsonRecordOptions o;
  o.maxListLength = kAdListCap;
  o.maxDepth = 8;
  o.documentName = name;
  return o;
}

// Counts drive draw loops: a huge or negative one from the server must not.
void Clamp(int32_t& count) { count = std::clamp<int32_t>(count, 0, int32_t(kAdListCap)); }

// One bad name costs only that picture, not the document. The name is emptied because users of it
// already treat empty as "no picture": the button skips the item and AdEntry stops before any
// request. A name that was empty from the start passes without a warning.
void CheckName(std::string& name, int32_t appId, const char* documentName) {
  if (name.empty() || IsSafePictureName(name)) return;
  Log::Warning(std::string(documentName) + ": app " + std::to_string(appId) + " has an unusable picture name; " +
               "its picture is left out");
  name.clear();
}

}  // namespace

// Reads first, then repairs in place; only a text that cannot be read gives nullopt. FetchAdConfig
// relies on that to keep its earlier message.
std::optional<AdMessage> ParseAdMessage(std::string_view text) {
  static constexpr const char* kName = "AdConfig.json";
  auto message = ReadJsonRecord<AdMessage>(text, Options(kName));
  if (!message) return std::nullopt;
  // A PosterNum of -3 becomes 0 and one of 5000 becomes 128. AdButton's trimming loop and AdView's
  // poster limit both depend on counts not being negative.
  for (int32_t* count : {&message->PosterNum, &message->AppMaxNum, &message->GoogleMaxNum, &message->AmazonMaxNum,
                         &message->HuaWeiMaxNum, &message->OthersMaxNum})
    Clamp(*count);
  // These four names go into picture addresses; the other texts are shown or opened and are not
  // checked here.
  for (auto& item : message->ADItemMessages)
    for (std::string* name : {&item.TitleButtonTexNameEn, &item.TitleButtonTexNameCn, &item.BigAdTexName,
                              &item.IconAdTexName})
      CheckName(*name, item.AppID, kName);
  return message;
}

void DescribeRecord(JsonRecordFields<PromoServerTable>& f) {
  f("initial", &PromoServerTable::initial)("google", &PromoServerTable::google)("amazon", &PromoServerTable::amazon)(
      "huawei", &PromoServerTable::huawei)("appleChina", &PromoServerTable::appleChina)(
      "appleOther", &PromoServerTable::appleOther)("googleHosts", &PromoServerTable::googleHosts)(
      "amazonHosts", &PromoServerTable::amazonHosts)("huaweiHosts", &PromoServerTable::huaweiHosts);
}

// Keeps the reader's default limits apart from the document name, and checks no values: server
// roots are judged where one is chosen, in AdButton::SelectAdUrlRoot.
std::optional<PromoServerTable> ParsePromoServerTable(std::string_view text) {
  JsonRecordOptions options;
  options.documentName = "Jsons/AdServers";
  return ReadJsonRecord<PromoServerTable>(text, options);
}

// Follows ParseAdMessage, but this record has just one count and one picture name per unit to
// check.
std::optional<AiAdMessage> ParseAiAdMessage(std::string_view text) {
  static constexpr const char* kName = "AdTopConfig.json";
  auto message = ReadJsonRecord<AiAdMessage>(text, Options(kName));
  if (!message) return std::nullopt;
  Clamp(message->MaxNum);
  for (auto& unit : message->ADUnitMessages) CheckName(unit.iconName, unit.AppID, kName);
  return message;
}

}  // namespace dino
