/*
 * Queues assets and entries, then turns them into one zip. The Add calls only store what they are
 * given; no source is opened until Write. Write builds the manifest, reads every source into
 * memory and only then opens the archive, so an unreadable source ends the call before the output
 * is touched. The manifest comes from the asset list alone and is not checked against the queued
 * entries.
 */
#include "tools/bundlepack/BundleWriter.h"

#include <fmt/format.h>
#include <zip.h>

#include <fstream>
#include <list>
#include <nlohmann/json.hpp>

#include "platform/object/Log.h"

namespace dino {

namespace {

// 2020-01-01 00:00 UTC: any fixed date zip's DOS time field can hold.
constexpr time_t kFixedTime = 1577836800;

}  // namespace

void BundleWriter::AddFile(std::string entry, std::filesystem::path source) {
  // Write takes an empty source path to mean that bytes holds the content, so the path given here
  // must not be empty.
  entries_.push_back({std::move(entry), std::move(source), {}});
}

void BundleWriter::AddBytes(std::string entry, std::vector<uint8_t> bytes, bool compress) {
  entries_.push_back({std::move(entry), {}, std::move(bytes), compress});
}

std::string BundleWriter::ManifestText() const {
  nlohmann::json assets = nlohmann::json::array();
  for (const auto& a : assets_) {
    nlohmann::json item = {{"name", a.name}, {"kind", a.kind}, {"path", a.path}};
    if (!a.meta.empty()) item["meta"] = a.meta;
    assets.push_back(std::move(item));
  }
  const nlohmann::json manifest = {
      {"format", BundleArchive::kFormat}, {"name", name_}, {"assets", std::move(assets)}};
  return manifest.dump(2) + "\n";
}

bool BundleWriter::Write(const std::filesystem::path& path) const {
  // libzip reads the buffers at zip_close, so they live until then.
  std::list<std::vector<uint8_t>> contents;
  const std::string manifest = ManifestText();
  // A list never moves its elements as it grows, so the pointers kept in files stay valid; a
  // growing vector would leave them dangling.
  contents.emplace_back(manifest.begin(), manifest.end());
  struct File {
    std::string name;
    const std::vector<uint8_t>* bytes;
    bool compress = true;
  };
  std::vector<File> files;
  files.push_back({std::string(BundleArchive::kManifestEntry), &contents.back()});
  for (const auto& e : entries_) {
    if (e.source.empty()) {
      files.push_back({e.name, &e.bytes, e.compress});
      continue;
    }
    std::ifstream in(e.source, std::ios::binary);
    if (!in) {
      Log::Error(fmt::format("Bundle {}: cannot read {}", name_, e.source.string()));
      return false;
    }
    contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    files.push_back({e.name, &contents.back()});
  }

  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  int code = 0;
  zip_t* archive = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    Log::Error(fmt::format("Cannot create {}: {}", path.string(), zip_error_strerror(&error)));
    zip_error_fini(&error);
    return false;
  }
  for (const auto& [name, bytes, compress] : files) {
    // The last 0 tells libzip not to free the buffer, which still belongs to contents or entries_.
    zip_source_t* source = zip_source_buffer(archive, bytes->data(), bytes->size(), 0);
    // With the overwrite flag a repeated name replaces the earlier entry instead of failing.
    const zip_int64_t index =
        source == nullptr ? -1
                          : zip_file_add(archive, name.c_str(), source,
                                         ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // A successful add hands the source to the archive, so it is freed here only when the add
      // failed.
      if (source != nullptr) zip_source_free(source);
      Log::Error(fmt::format("Bundle {}: cannot add {}: {}", name_, name, zip_strerror(archive)));
      zip_discard(archive);
      return false;
    }
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kFixedTime, 0);
    if (!compress) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  // A failed zip_close leaves the archive open, so it still has to be discarded.
  if (zip_close(archive) != 0) {
    Log::Error(fmt::format("Cannot write {}: {}", path.string(), zip_strerror(archive)));
    zip_discard(archive);
    return false;
  }
  return true;
}

}  // namespace dino
