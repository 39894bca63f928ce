/*
 * Keeps a JSON object in memory and mirrors it to one file. The constructor loads the file, the
 * getters read only memory, and an accepted change alters memory first and then rewrites the whole
 * file through Save. A false result for a valid value therefore means the write failed, while the
 * getters already return the new value. With an empty path nothing is loaded and Save returns
 * false, so the store works from memory alone.
 */
#include "platform/services/SettingsStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/object/Log.h"

namespace dino {

namespace fs = std::filesystem;

namespace {

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// write may take only part of the text, so the loop goes on from done. A call interrupted by a
// signal is retried, and a result of 0 counts as failure so the loop cannot spin.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// The library checks UTF-8 when it writes a string; asking it here keeps a bad value out of
// the store instead of failing every later save.
bool IsUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// "<file>.corrupt", then "<file>.corrupt.1", ".2"...: the first name not taken, so an
// earlier backup is never replaced.
fs::path FreeBackupName(const fs::path& file) {
  fs::path aside = WithSuffix(file, ".corrupt");
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec); ++n) aside = WithSuffix(file, (".corrupt." + std::to_string(n)).c_str());
  return aside;
}

}  // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) { Load(); }

fs::path SettingsStore::DefaultPath() {
  char* folder = SDL_GetPrefPath("dino", "dinobump");
  if (!folder) {
    Log::Warning(fmt::format("settings: no preference folder: {}", SDL_GetError()));
    return {};
  }
  fs::path path = fs::path(folder) / "settings.json";
  // SDL allocated the string; path holds its own copy by now, so it can be released.
  SDL_free(folder);
  return path;
}

void SettingsStore::Load() {
  values_ = nlohmann::json::object();
  std::error_code ec;
  if (file_.empty()) return;
  // A write killed before its rename leaves its temporary file; nothing reads it.
  fs::remove(WithSuffix(file_, ".tmp"), ec);
  if (!fs::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a parse error gives a discarded value. An empty file ends there
  // too, and valid JSON such as [1] fails the object test, since values_ must stay an object for
  // the key lookups.
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (!in.bad() && !parsed.is_discarded() && parsed.is_object()) {
    values_ = std::move(parsed);
    return;
  }
  fs::path aside = FreeBackupName(file_);
  fs::rename(file_, aside, ec);
  Log::Warning(fmt::format("settings file {} is corrupt; moved to {} and starting empty{}",
                           file_.string(), aside.string(), ec ? " (move failed: " + ec.message() + ")" : ""));
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number_integer()) return fallback;
  // The parser stores non-negative integers as unsigned while SetInt stores signed ones, so each
  // form gets its own range test. 3000000000 in the file is above INT_MAX and gives the fallback
  // instead of wrapping to a negative number.
  if (it->is_number_unsigned()) {
    auto value = it->get<uint64_t>();
    return value <= uint64_t(INT_MAX) ? int(value) : fallback;
  }
  auto value = it->get<int64_t>();
  return value >= INT_MIN && value <= INT_MAX ? int(value) : fallback;
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_number() ? it->get<float>() : fallback;
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) { return Set(key, value); }
bool SettingsStore::SetInt(const std::string& key, int value) { return Set(key, value); }
bool SettingsStore::SetFloat(const std::string& key, float value) { return Set(key, value); }

bool SettingsStore::Set(const std::string& key, nlohmann::json value) {
  bool keyOk = IsUtf8(key);
  if (!keyOk || (value.is_string() && !IsUtf8(value.get_ref<const std::string&>()))) {
    // Quoted with the bad bytes replaced, so the log line itself stays valid text.
    std::string shown = nlohmann::json(key).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    Log::Error(fmt::format("settings: {} {} is not UTF-8 text; not stored", keyOk ? "the value of" : "the key", shown));
    return false;
  }
  values_[key] = std::move(value);
  return Save();
}

bool SettingsStore::DeleteKey(const std::string& key) {
  // Deleting an absent key succeeds without touching the disk.
  if (values_.erase(key) == 0) return true;
  return Save();
}

bool SettingsStore::DeleteAll() {
  values_ = nlohmann::json::object();
  return Save();
}

bool SettingsStore::Save() {
  if (file_.empty()) return false;
  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  // The temporary file sits beside the target, so the rename stays on one file system and replaces
  // the old file in one step.
  fs::path tmp = WithSuffix(file_, ".tmp");
  // Every value was checked on the way in; replacing stray bytes only keeps a save from throwing.
  std::string text = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // The flush must come before the rename; otherwise a power cut could leave the new name on a
  // file whose data never reached the disk.
  bool ok = fd >= 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  // Kept now because close and remove may overwrite errno before the warning is built.
  int err = errno;
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), file_.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    Log::Warning(fmt::format("settings: cannot write {}: {}", file_.string(), std::strerror(err)));
    fs::remove(tmp, ec);
    return false;
  }
  // Make the rename itself durable.
  if (file_.has_parent_path()) {
    int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return true;
}

}  // namespace dino
