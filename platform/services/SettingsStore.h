#pragma once
// Persistent key-value settings in one JSON file. Every change is written at once (the game
// changes settings rarely, and a killed app must not lose them): the new text goes to
// "<file>.tmp", is flushed to disk and renamed over the file, so the file on disk is always
// either the old or the new version. A leftover .tmp is never read, and removed on open.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace dino {

class SettingsStore {
 public:
  // Loads `file` if it exists; a corrupt file is moved to "<file>.corrupt" (or, when that is
  // taken, "<file>.corrupt.1", ".2"...) and the store starts empty.
  explicit SettingsStore(std::filesystem::path file);

  // "settings.json" in the per-user preference folder; empty when SDL has none.
  static std::filesystem::path DefaultPath();

  bool HasKey(const std::string& key) const;
  // A missing key, or a value of another type (or an integer outside int), gives the default.
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0.0f) const;

  // False (and an error line) when the key or the text is not UTF-8: nothing is stored.
  bool SetString(const std::string& key, const std::string& value);
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool DeleteKey(const std::string& key);
  bool DeleteAll();

  // Writes the current values; false (and a warning) when the file cannot be written.
  bool Save();

  const std::filesystem::path& Path() const { return file_; }

 private:
  void Load();
  bool Set(const std::string& key, nlohmann::json value);

  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace dino
