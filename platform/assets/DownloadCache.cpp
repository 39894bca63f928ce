/*
 * Keeps downloads as files in one folder, named by a hash of the URL plus the version. Store
 * writes a temporary file, renames it into place and then removes the URL's other versions, so the
 * old copy stays until the new one is there. Clear and FileCount recognize stored copies by their
 * extension. An empty folder path turns finding and storing off.
 */
#include "platform/assets/DownloadCache.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

#include "platform/object/Log.h"

namespace dino {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kExtension = ".cached";
}

std::string DownloadCache::KeyOf(const std::string& url) {
  // FNV-1a: the same name in every run and build.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : url) {
    h ^= c;
    // Unsigned overflow wraps modulo 2^64, which the hash relies on.
    h *= 1099511628211ull;
  }
  return fmt::format("{:016x}", h);
}

fs::path DownloadCache::FileOf(const std::string& url, uint32_t version) const {
  // Version 3 gives 16 hex digits followed by "-v3.cached". Store's cleanup depends on this
  // layout.
  return folder_ / fmt::format("{}-v{}{}", KeyOf(url), version, kExtension);
}

std::optional<std::vector<uint8_t>> DownloadCache::Find(const std::string& url, uint32_t version) const {
  if (folder_.empty()) return std::nullopt;
  std::ifstream in(FileOf(url, version), std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool DownloadCache::Store(const std::string& url, uint32_t version, std::string_view bytes) {
  if (folder_.empty()) return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    Log::Warning(fmt::format("download cache: cannot create {}: {}", folder_.string(), ec.message()));
    return false;
  }
  const fs::path target = FileOf(url, version);
  // The temporary file sits in the same folder so that the rename stays on one file system. Its
  // name ends in ".cached.1.tmp" for the first write, so its extension is ".tmp" and Clear and
  // FileCount pass over it. The counter gives each write of this object its own name.
  const fs::path temp = folder_ / fmt::format("{}.{}.tmp", target.filename().string(), nextTemp_++);
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings buffered write errors out while the temporary file can still be
    // dropped.
    out.flush();
    if (!out) {
      Log::Warning(fmt::format("download cache: cannot write {}", temp.string()));
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    Log::Warning(fmt::format("download cache: cannot store {}: {}", target.string(), ec.message()));
    fs::remove(temp, ec);
    return false;
  }
  // Older (or newer) versions of the same URL are stale now.
  const std::string prefix = KeyOf(url) + "-v";
  for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The extension test spares temporary files of this URL that are still being written.
    if (name.rfind(prefix, 0) == 0 && name.ends_with(kExtension) && it->path() != target) {
      // A stale copy that cannot be removed does not turn the finished store into a failure.
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
  return true;
}

void DownloadCache::Forget(const std::string& url, uint32_t version) {
  std::error_code ec;
  fs::remove(FileOf(url, version), ec);
}

bool DownloadCache::Clear() {
  if (folder_.empty()) return true;
  std::error_code ec;
  if (!fs::exists(folder_, ec)) return true;
  bool ok = true;
  for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->path().extension() != kExtension) continue;
    std::error_code removeError;
    // remove also returns false without an error when the file is already gone, which counts as
    // cleared.
    if (!fs::remove(it->path(), removeError) && removeError) {
      Log::Warning(fmt::format("download cache: cannot remove {}: {}", it->path().string(), removeError.message()));
      ok = false;
    }
  }
  // ec is set when the listing itself broke off, in which case copies may remain.
  return ok && !ec;
}

size_t DownloadCache::FileCount() const {
  std::error_code ec;
  size_t n = 0;
  // A missing or empty folder path sets ec at once, and the count is 0.
  for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().extension() == kExtension) ++n;
  return n;
}

}  // namespace dino
