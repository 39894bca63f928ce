#pragma once
// The two promotion configurations as the servers send them ("AdConfig.json" for the button
// and page, "AdTopConfig.json" for the top panel). Keys are the field names; missing keys
// keep the initial values. Parsing checks what the game later relies on: counts are held to
// the list cap, and picture names that could leave the picture folder are cleared.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


namespace dino {

// Four 8-bit channels, {"r":..,"g":..,"b":..,"a":..}.
struct AdColor {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct AdItemMessage {
  int32_t AppID = 0;
  int32_t SortID = 0;
  bool RandomAd = false;
  bool RandomAdPoster = false;
  std::string IconChineseName, IconEnglishName;
  std::string AppleAdd, GoogleAdd, AmazonAdd, HuaWeiAdd, OthersAdd;
  std::string TitleButtonTexNameEn, TitleButtonTexNameCn;
  std::string BigAdTexName, IconAdTexName;
  int32_t BigAdTexHeightEn = 0, BigAdTexHeightCn = 0, IconAdTexHeightEn = 0, IconAdTexHeightCn = 0;

};

struct AdMessage {
  int32_t Type = 0;  // 0: fixed lists; any other value: random draws
  AdColor BGColor;
  int32_t PosterNum = 0;
  int32_t AppMaxNum = 0, GoogleMaxNum = 0, AmazonMaxNum = 0, HuaWeiMaxNum = 0, OthersMaxNum = 0;
  std::vector<int32_t> PosterList, GoogleList, AppleList, AmazonList, HuaWeiList, OthersList;
  std::vector<AdItemMessage> ADItemMessages;

};

struct AdUnitMessage {
  int32_t AppID = 0;
  int32_t SortID = 0;
  std::string ChineseName, EnglishName;
  std::string AppleAdd, GoogleAdd, AmazonAdd, HuaWeiAdd;
  std::string iconName;
  std::vector<int32_t> AppleSmartAdList, AppleFixedAdList, GoogleSmartAdList, GoogleFixedAdList;
  std::vector<int32_t> AmazonSmartAdList, AmazonFixedAdList, HuaWeiSmartAdList, HuaWeiFixedAdList;

};

struct AiAdMessage {
  int32_t Type = 0;  // 0: the smart list shuffled; any other value: the fixed list in order
  AdColor BGColor;
  int32_t MaxNum = 0;
  bool GeneralMode = false;
  int32_t GeneralAdType = 0;
  std::vector<int32_t> GeneralFixedAdList, GeneralSmartAdList;
  std::vector<AdUnitMessage> ADUnitMessages;

};

// Jsons/AdServers, the game's own table of promotion servers: each server is
// "scheme://host[:port][/prefix]" without a final '/'.
struct PromoServerTable {
  std::string initial;  // the page's root before any button has chosen one (a whole root, '/' at the end)
  std::string google, amazon, huawei, appleChina, appleOther;
  // Hosts that downloaded store addresses may point at, per store (subdomains count too).
  std::vector<std::string> googleHosts, amazonHosts, huaweiHosts;
};

// Longest list kept from a download, and so the largest count that means anything.
inline constexpr size_t kAdListCap = 128;

// nullopt (logged) when the text is not JSON or a value has the wrong kind.
std::optional<AdMessage> ParseAdMessage(std::string_view text);
std::optional<AiAdMessage> ParseAiAdMessage(std::string_view text);
std::optional<PromoServerTable> ParsePromoServerTable(std::string_view text);

// A picture name is appended to the server's picture folder: only letters, digits, '_',
// '-' and inner dots, at most 64 of them.
bool IsSafePictureName(std::string_view name);

}  // namespace dino
