/*
 * Opens a zip held in memory and gives access to its entries and to the assets its manifest lists.
 * FromFile loads the bytes and passes them to FromBytes, which opens the archive and runs
 * ReadManifest before handing the object out, so a caller gets a bundle with a parsed manifest or
 * nullptr. Lookups by path go through IndexOf, which refuses unacceptable names before libzip sees
 * them. ReadAsset turns an asset name into a path and leaves the size cap and damage checks to
 * ReadEntry.
 */
#include "platform/assets/BundleArchive.h"

#include <fmt/format.h>
#include <zip.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/object/Log.h"

namespace dino {

namespace {

constexpr uint64_t kMaxManifestSize = 1u << 20;

// The text belongs to the error, so it is copied before zip_error_fini releases it.
std::string ZipErrorText(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

}  // namespace

bool BundleArchive::IsSafeEntryName(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) {
    return false;  // drive letters and Windows separators
  }
  size_t start = 0;
  // For "a/b" the parts are [0,1) and [2,3), then start becomes 4, past the size of 3, and the
  // loop ends. A doubled slash as in "a//b" yields an empty part and is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::unique_ptr<BundleArchive> BundleArchive::FromBytes(std::vector<uint8_t> bytes,
                                                        std::string_view label) {
  std::unique_ptr<BundleArchive> bundle(new BundleArchive());
  bundle->bytes_ = std::move(bytes);
  bundle->label_ = label;

  zip_error_t error;
  zip_error_init(&error);
  // The pointer is taken after the bytes have moved into bytes_, which must not change while the
  // archive is open. The 0 tells libzip not to free the buffer itself.
  zip_source_t* source =
      zip_source_buffer_create(bundle->bytes_.data(), bundle->bytes_.size(), 0, &error);
  if (source == nullptr) {
    Log::Error(fmt::format("Bundle {}: {}", label, ZipErrorText(&error)));
    return nullptr;
  }
  // On success the archive takes over the source; on failure it still belongs to this function,
  // hence the zip_source_free below.
  bundle->archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (bundle->archive_ == nullptr) {
    zip_source_free(source);
    Log::Error(fmt::format("Bundle {} is not a readable zip archive: {}", label,
                           ZipErrorText(&error)));
    return nullptr;
  }
  zip_error_fini(&error);
  if (!bundle->ReadManifest()) return nullptr;
  return bundle;
}

std::unique_ptr<BundleArchive> BundleArchive::FromFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    Log::Error(fmt::format("Bundle {} cannot be read: {}", path.string(), ec.message()));
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(size);
  // This one check covers a failed open as well as a file that ends before size bytes.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    Log::Error(fmt::format("Bundle {} cannot be read", path.string()));
    return nullptr;
  }
  return FromBytes(std::move(bytes), path.string());
}

BundleArchive::~BundleArchive() {
  // zip_discard closes without writing. It runs before the members are destroyed, so bytes_ is
  // still there for libzip; the pointer is null when opening failed.
  if (archive_ != nullptr) zip_discard(archive_);
}

bool BundleArchive::ReadManifest() {
  const auto index = IndexOf(kManifestEntry);
  if (!index) {
    Log::Error(fmt::format("Bundle {} has no {}", label_, kManifestEntry));
    return false;
  }
  // ReadEntry takes its limit from maxEntrySize_, so the manifest's 1 MiB limit is swapped in for
  // this one read. The old cap goes back before the result is tested, so a failed read cannot
  // leave the small one behind.
  const uint64_t cap = maxEntrySize_;
  maxEntrySize_ = kMaxManifestSize;
  const auto text = ReadEntry(kManifestEntry);
  maxEntrySize_ = cap;
  if (!text) return false;

  // With exceptions turned off, malformed text comes back as a discarded value instead of
  // throwing.
  const auto manifest = nlohmann::json::parse(text->begin(), text->end(), nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) {
    Log::Error(fmt::format("Bundle {}: {} is not a JSON object", label_, kManifestEntry));
    return false;
  }
  if (manifest.value("format", 0) != kFormat) {
    Log::Error(fmt::format("Bundle {}: unsupported manifest format {}", label_,
                           manifest.value("format", 0)));
    return false;
  }
  const auto name = manifest.find("name");
  const auto assets = manifest.find("assets");
  if (name == manifest.end() || !name->is_string() || assets == manifest.end() ||
      !assets->is_array()) {
    Log::Error(fmt::format("Bundle {}: {} needs a \"name\" string and an \"assets\" list",
                           label_, kManifestEntry));
    return false;
  }
  name_ = name->get<std::string>();

  // A missing key and a value that is not a string both give an empty string, so a malformed
  // record does not throw.
  auto text_of = [](const nlohmann::json& item, const char* key) -> std::string {
    const auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  for (const auto& item : *assets) {
    if (!item.is_object()) continue;
    BundleAsset asset{text_of(item, "name"), text_of(item, "kind"), text_of(item, "path"),
                      text_of(item, "meta")};
    // An asset whose files are not (safely) in the archive is left out rather than failing later.
    if (asset.name.empty() || asset.kind.empty() || !IndexOf(asset.path) ||
        (!asset.meta.empty() && !IndexOf(asset.meta))) {
      Log::Warning(fmt::format("Bundle {}: skipping asset \"{}\" whose file \"{}\" is missing",
                               label_, asset.name, asset.path));
      continue;
    }
    assets_.push_back(std::move(asset));
  }
  return true;
}

std::optional<int64_t> BundleArchive::IndexOf(std::string_view path) const {
  if (!IsSafeEntryName(path)) return std::nullopt;
  // libzip needs a terminated string, which a string_view does not promise.
  const std::string name(path);
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), ZIP_FL_ENC_GUESS);
  // Index 0 is a valid entry, so callers test whether the optional holds a value, not the value
  // itself.
  if (index < 0) return std::nullopt;
  return index;
}

const BundleAsset* BundleArchive::FindAsset(std::string_view name, std::string_view kind) const {
  // The first match in manifest order wins: with "coin" listed as a sprite and then as a clip, an
  // empty kind finds the sprite. The pointer leads into assets_, so it must not outlive the
  // archive.
  for (const auto& asset : assets_) {
    if (asset.name == name && (kind.empty() || asset.kind == kind)) return &asset;
  }
  return nullptr;
}

std::vector<std::string> BundleArchive::EntryNames() const {
  std::vector<std::string> names;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    // Directory entries such as "Textures/" drop out too, because a trailing slash is refused.
    if (name != nullptr && IsSafeEntryName(name)) names.emplace_back(name);
  }
  return names;
}

bool BundleArchive::HasEntry(std::string_view path) const { return IndexOf(path).has_value(); }

std::optional<uint32_t> BundleArchive::EntryCrc(std::string_view path) const {
  const auto index = IndexOf(path);
  if (!index) return std::nullopt;
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The stat call can succeed with fields left unset; the valid bits tell which ones were filled
  // in.
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(*index), 0, &stat) != 0 || (stat.valid & ZIP_STAT_CRC) == 0)
    return std::nullopt;
  return stat.crc;
}

std::optional<std::vector<uint8_t>> BundleArchive::ReadEntry(std::string_view path) const {
  const auto index = IndexOf(path);
  if (!index) {
    Log::Warning(fmt::format("Bundle {} has no entry \"{}\"", label_, path));
    return std::nullopt;
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(*index), 0, &stat) != 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0) {
    Log::Error(fmt::format("Bundle {}: cannot stat \"{}\"", label_, path));
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so the size stated in the archive cannot force a huge
  // allocation. An entry of exactly the cap still passes.
  if (stat.size > maxEntrySize_) {
    Log::Error(fmt::format("Bundle {}: entry \"{}\" is {} bytes, over the {} byte cap", label_,
                           path, stat.size, maxEntrySize_));
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(*index), 0);
  if (file == nullptr) {
    Log::Error(fmt::format("Bundle {}: cannot open \"{}\": {}", label_, path,
                           zip_strerror(archive_)));
    return std::nullopt;
  }
  // Read one byte past the stated size: an entry whose header lies about its size fails
  // here instead of growing without bound.
  std::vector<uint8_t> data(static_cast<size_t>(stat.size) + 1);
  // With a stated size of 10 the buffer holds 11 bytes. A correct entry stops at total 10, a short
  // one below that, and a longer one reaches 11; the last two fail the comparison with stat.size.
  // An empty entry gives an empty vector, not nullopt.
  uint64_t total = 0;
  bool failed = false;
  while (total < data.size()) {
    const zip_int64_t got = zip_fread(file, data.data() + total, data.size() - total);
    if (got < 0) {
      failed = true;
      break;
    }
    if (got == 0) break;
    total += static_cast<uint64_t>(got);
  }
  zip_fclose(file);
  if (failed || total != stat.size) {
    Log::Error(fmt::format("Bundle {}: entry \"{}\" is damaged", label_, path));
    return std::nullopt;
  }
  // Drops the spare byte.
  data.resize(static_cast<size_t>(total));
  return data;
}

std::optional<std::vector<uint8_t>> BundleArchive::ReadAsset(std::string_view name,
                                                             std::string_view kind) const {
  const BundleAsset* asset = FindAsset(name, kind);
  if (asset == nullptr) {
    Log::Warning(fmt::format("Bundle {} holds no asset \"{}\"", label_, name));
    return std::nullopt;
  }
  // The path was found when the manifest was read, but the read can still fail on the cap or on
  // damage.
  return ReadEntry(asset->path);
}

}  // namespace dino
