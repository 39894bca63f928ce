#pragma once
// Read-only view of one asset bundle: a zip archive holding a manifest ("bundle.json") and
// the files of one template, clip or scene plus what it needs. Opened from memory (the fetch
// layer hands over bytes) or from a file. Never writes anything to disk; unsafe entry names
// ("/abs", "../x") are unreachable and every read is capped so a crafted archive cannot make
// us allocate gigabytes.
//
// Manifest:
//   { "format": 1, "name": "<bundle name>",
//     "assets": [ { "name": "Lock/NumLockView", "kind": "template",
//                   "path": "Resources/Lock/NumLockView.json",
//                   "meta": "Resources/....meta.json" (optional) }, ... ] }
// The first asset is the one the bundle is named after; the others are what it needs.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace dino {

struct BundleAsset {
  std::string name;  // asset name, unescaped ("Lock/NumLockView", "coin", "Textures/wheel")
  std::string kind;  // "template", "scene", "clip", "sprite", "text", "animation", "skeleton"
  std::string path;  // zip entry of the asset's file
  std::string meta;  // zip entry of its .meta.json, empty when it has none
};

class BundleArchive {
 public:
  static constexpr std::string_view kManifestEntry = "bundle.json";
  static constexpr std::string_view kFileExtension = ".bundle";
  static constexpr int kFormat = 1;
  static constexpr uint64_t kDefaultMaxEntrySize = 64ull << 20;

  // nullptr (with an error line naming `label`) for data that is not a zip or has no valid manifest.
  [[nodiscard]] static std::unique_ptr<BundleArchive> FromBytes(std::vector<uint8_t> bytes,
                                                                std::string_view label = "bundle");
  [[nodiscard]] static std::unique_ptr<BundleArchive> FromFile(const std::filesystem::path& path);

  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  const std::string& Name() const { return name_; }
  const std::vector<BundleAsset>& Assets() const { return assets_; }
  // The asset the bundle was made for (the first of the manifest); nullptr for an empty list.
  const BundleAsset* MainAsset() const { return assets_.empty() ? nullptr : &assets_.front(); }
  // An empty kind matches any kind.
  const BundleAsset* FindAsset(std::string_view name, std::string_view kind = {}) const;

  // Entries that can be read (unsafe names left out), in archive order.
  std::vector<std::string> EntryNames() const;
  bool HasEntry(std::string_view path) const;
  // The CRC-32 the archive records for an entry (names its content without reading it).
  std::optional<uint32_t> EntryCrc(std::string_view path) const;
  [[nodiscard]] std::optional<std::vector<uint8_t>> ReadEntry(std::string_view path) const;
  // The asset's file, found as FindAsset does.
  [[nodiscard]] std::optional<std::vector<uint8_t>> ReadAsset(std::string_view name,
                                                              std::string_view kind = {}) const;

  void SetMaxEntrySize(uint64_t bytes) { maxEntrySize_ = bytes; }
  uint64_t MaxEntrySize() const { return maxEntrySize_; }

  // True for a relative, forward-slash entry name without "." or ".." parts.
  static bool IsSafeEntryName(std::string_view path);

 private:
  BundleArchive() = default;
  bool ReadManifest();
  std::optional<int64_t> IndexOf(std::string_view path) const;

  std::vector<uint8_t> bytes_;  // the archive; libzip reads from it in place
  zip* archive_ = nullptr;
  std::string label_;
  std::string name_;
  std::vector<BundleAsset> assets_;
  uint64_t maxEntrySize_ = kDefaultMaxEntrySize;
};

}  // namespace dino
