#include "platform/services/SettingsStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) { Load(); }

fs::path SettingsStore::DefaultPath() {
  char* folder = SDL_GetPrefPath("dino", "dinobump");
  if (!folder) {
    Log::Warning(fmt::format("settings: no preference folder: {}", SDL_GetError()));
    return {};
  }
  fs::path path = fs::path(folder) / "settings.json";
  SDL_free(folder);
  return path;
}

void SettingsStore::Load() {
  values_ = nlohmann::json::object();
  std::error_code ec;
  if (file_.empty() || !fs::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (!in.bad() && !parsed.is_discarded() && parsed.is_object()) {
    values_ = std::move(parsed);
    return;
  }
  fs::path aside = WithSuffix(file_, ".corrupt");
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
  return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_number() ? it->get<float>() : fallback;
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) { return Set(key, value); }
bool SettingsStore::SetInt(const std::string& key, int value) { return Set(key, value); }
bool SettingsStore::SetFloat(const std::string& key, float value) { return Set(key, value); }

bool SettingsStore::Set(const std::string& key, nlohmann::json value) {
  values_[key] = std::move(value);
  return Save();
}

bool SettingsStore::DeleteKey(const std::string& key) {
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
  fs::path tmp = WithSuffix(file_, ".tmp");
  std::string text = values_.dump(2) + "\n";

  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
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
