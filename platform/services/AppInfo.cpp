/*
 * Answers questions about the device. An override wins where one is set; otherwise SDL or a
 * build-time path supplies the answer. The system language and the per-user folder are looked up
 * on first use and then kept in mutable members, which is why const methods can fill them. Locale
 * strings are lower-cased and split into parts before they are matched.
 */
#include "platform/services/AppInfo.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "platform/object/Log.h"

namespace dino {

namespace {

// Read in both directions, so a new language needs one row here to be both printed and parsed.
constexpr std::array<std::pair<SystemLanguage, const char*>, 12> kNames = {{
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Other, "Other"},
}};

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values, hence the unsigned char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// Compares whole parts only: "hant_tw" is tested as "hant" (0 to 4), then "tw" (5 to 7), so "tw"
// would not match inside a longer part.
bool HasPart(const std::string& parts, std::string_view part) {
  // Parts are separated by '_' or '-': "hant_tw", "hk".
  size_t start = 0;
  while (start <= parts.size()) {
    size_t end = parts.find_first_of("_-", start);
    if (end == std::string::npos) end = parts.size();
    if (std::string_view(parts).substr(start, end - start) == part) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
  for (auto& [value, name] : kNames)
    if (value == language) return name;
  return "Other";
}

// The match is case-sensitive. "Other" parses to a value, while an unknown name gives nullopt.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
  for (auto& [value, text] : kNames)
    if (name == text) return value;
  return std::nullopt;
}

RuntimePlatform AppInfo::Platform() const {
  if (platformOverride_) return *platformOverride_;
  std::string_view name = SDL_GetPlatform();
  if (name == "Android") return RuntimePlatform::Android;
  if (name == "iOS") return RuntimePlatform::IOS;
  return RuntimePlatform::Other;
}

SystemLanguage AppInfo::MapLocale(std::string_view language, std::string_view country) {
  std::string lang = Lower(language), rest = Lower(country);
  // "zh-Hant-TW" may arrive whole in the language field.
  if (size_t cut = lang.find_first_of("_-"); cut != std::string::npos) {
    // With no country, "zh-Hant-TW" leaves "zh" and "hant-tw". With country "TW" the rest becomes
    // "hant-tw_tw"; the repeat does no harm.
    rest = lang.substr(cut + 1) + (rest.empty() ? "" : "_" + rest);
    lang.resize(cut);
  }
  if (lang == "zh") {
    // The script is tested before the region, so "Hans_HK" stays Simplified although "hk" alone
    // means Traditional.
    if (HasPart(rest, "hans")) return SystemLanguage::ChineseSimplified;
    if (HasPart(rest, "hant") || HasPart(rest, "tw") || HasPart(rest, "hk") || HasPart(rest, "mo"))
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
  }
  static constexpr std::array<std::pair<const char*, SystemLanguage>, 10> kCodes = {{
      {"ja", SystemLanguage::Japanese},   {"en", SystemLanguage::English},
      {"ko", SystemLanguage::Korean},     {"de", SystemLanguage::German},
      {"fr", SystemLanguage::French},     {"es", SystemLanguage::Spanish},
      {"it", SystemLanguage::Italian},    {"pt", SystemLanguage::Portuguese},
      {"ru", SystemLanguage::Russian},    {"jp", SystemLanguage::Japanese},
  }};
  for (auto& [code, value] : kCodes)
    if (lang == code) return value;
  return SystemLanguage::Other;
}

// The override is checked on each call and never stored in systemLanguage_, so clearing it brings
// the system's answer back.
SystemLanguage AppInfo::Language() const {
  if (languageOverride_) return *languageOverride_;
  if (!systemLanguage_) {
    SystemLanguage found = SystemLanguage::Other;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
      // The country may be null, and a string_view must not be built from a null pointer.
      if (locales[0].language)
        found = MapLocale(locales[0].language, locales[0].country ? locales[0].country : "");
      SDL_free(locales);
    }
    // Other is kept as well, so a failed lookup is not repeated.
    systemLanguage_ = found;
  }
  return *systemLanguage_;
}

std::filesystem::path AppInfo::DataPath() const {
  if (dataPath_) return *dataPath_;
  return DINO_DATA_DIR;
}

// A failure returns an empty path and is not remembered, so the next call asks SDL again. Callers
// must handle the empty path.
std::filesystem::path AppInfo::PersistentDataPath() const {
  if (!persistentPath_) {
    char* folder = SDL_GetPrefPath("dino", "dinobump");
    if (folder) {
      persistentPath_ = std::filesystem::path(folder);
      SDL_free(folder);
    } else {
      Log::Warning(fmt::format("no per-user data folder: {}", SDL_GetError()));
      return {};
    }
  }
  return *persistentPath_;
}

}  // namespace dino
