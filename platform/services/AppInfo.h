#pragma once
// What the game asks of the device: platform, system language, data folders, target frame
// rate and the quit request. Every answer can be overridden so tests and the command line
// can pose as another device.
#include <filesystem>
#include <optional>
#include <string_view>

namespace dino {

enum class RuntimePlatform { Android, IOS, Other };

enum class SystemLanguage {
  ChineseSimplified,
  ChineseTraditional,
  Japanese,
  English,
  Korean,
  German,
  French,
  Spanish,
  Italian,
  Portuguese,
  Russian,
  Other
};

const char* SystemLanguageName(SystemLanguage language);
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

class AppInfo {
 public:
  AppInfo() = default;

  RuntimePlatform Platform() const;
  void SetPlatformOverride(std::optional<RuntimePlatform> platform) { platformOverride_ = platform; }

  // The first preferred locale of the user, mapped once and kept.
  SystemLanguage Language() const;
  void SetLanguageOverride(std::optional<SystemLanguage> language) { languageOverride_ = language; }

  // Maps a locale's language ("zh") and country or script ("TW", "Hant", "Hans_CN").
  static SystemLanguage MapLocale(std::string_view language, std::string_view country);

  // Read-only data shipped with the game (the packed bundles).
  std::filesystem::path DataPath() const;
  void SetDataPath(std::filesystem::path path) { dataPath_ = std::move(path); }

  // Per-user writable folder (settings, analytics, download cache).
  std::filesystem::path PersistentDataPath() const;
  void SetPersistentDataPath(std::filesystem::path path) { persistentPath_ = std::move(path); }

  // Frames per second the app's pacing aims for; -1 leaves it to the display.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  std::optional<RuntimePlatform> platformOverride_;
  std::optional<SystemLanguage> languageOverride_;
  mutable std::optional<SystemLanguage> systemLanguage_;
  std::optional<std::filesystem::path> dataPath_;
  mutable std::optional<std::filesystem::path> persistentPath_;
  int targetFrameRate_ = -1;
  bool quitRequested_ = false;
};

}  // namespace dino
