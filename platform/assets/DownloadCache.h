#pragma once
// Downloaded bundles kept on disk by URL and version, so a cached fetch of the same URL and
// version needs no transfer. A new version of a URL replaces the old copy. Files are
// written to a temporary name and renamed into place, so a reader never sees half a file
// and clearing the cache while a transfer runs cannot damage that transfer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dino {

class DownloadCache {
 public:
  explicit DownloadCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The stored bytes of this URL and version, if any.
  [[nodiscard]] std::optional<std::vector<uint8_t>> Find(const std::string& url, uint32_t version) const;
  // Stores the bytes and removes other versions of the URL; false (with a warning) on a write error.
  bool Store(const std::string& url, uint32_t version, std::string_view bytes);
  // Removes one copy (a cached file that turned out to be damaged).
  void Forget(const std::string& url, uint32_t version);
  // Removes every stored copy; false (with a warning) when some could not be removed.
  bool Clear();

  const std::filesystem::path& Folder() const { return folder_; }
  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  size_t FileCount() const;

 private:
  // File names come from a stable hash of the URL (URLs hold characters file names cannot).
  static std::string KeyOf(const std::string& url);
  std::filesystem::path FileOf(const std::string& url, uint32_t version) const;

  std::filesystem::path folder_;
  uint64_t nextTemp_ = 1;
};

}  // namespace dino
