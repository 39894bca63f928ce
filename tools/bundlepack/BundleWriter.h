#pragma once
// Writes one bundle: a zip with "bundle.json" and the files it lists. Entries get a fixed
// time stamp so an unchanged asset packs to the same bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/BundleArchive.h"

namespace dino {

class BundleWriter {
 public:
  explicit BundleWriter(std::string bundleName) : name_(std::move(bundleName)) {}

  // Lists an asset in the manifest; its files must be added with AddFile.
  void AddAsset(BundleAsset asset) { assets_.push_back(std::move(asset)); }
  void AddFile(std::string entry, std::filesystem::path source);
  // compress false: stored as they are (data that is compressed already).
  void AddBytes(std::string entry, std::vector<uint8_t> bytes, bool compress = true);

  std::string ManifestText() const;
  // False with an error line when a source cannot be read or the zip cannot be written.
  bool Write(const std::filesystem::path& path) const;

 private:
  struct Entry {
    std::string name;
    std::filesystem::path source;  // empty when bytes holds the content
    std::vector<uint8_t> bytes;
    bool compress = true;
  };
  std::string name_;
  std::vector<BundleAsset> assets_;
  std::vector<Entry> entries_;
};

}  // namespace dino
