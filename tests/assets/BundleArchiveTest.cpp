/*
 * Builds zip archives in memory with libzip and checks what BundleArchive accepts, lists, reads
 * and refuses, and what it logs on the way. GoodBundle is the well-formed sample; the other tests
 * feed MakeZip broken manifests, hostile names or an oversized entry. BundleArchive is handed no
 * log, so a CapturedLog has to be standing before the call whose lines a test wants to count.
 */
#include "platform/assets/BundleArchive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/object/Log.h"

namespace dino {
namespace {

// A log of the test's own that keeps the error lines instead of printing them.
struct CapturedLog {
  Log log;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  // The subscriber holds this, so the object has to stay where it was built; the tests use it as a
  // plain local.
  CapturedLog() {
    log.SetEcho(false);
    log.Subscribe([this](const std::string& text, LogType type) {
      if (type == LogType::Error) errors.push_back(text);
      if (type == LogType::Warning) warnings.push_back(text);
    });
  }
};

// A plain literal ends at its first zero byte here; content with zeros must come as a std::string
// of explicit length.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Builds a zip in memory with entries exactly as named (including hostile names).
std::vector<uint8_t> MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // Opening the archive hands it the buffer, and closing it gives up that reference. The extra one
  // taken here keeps the buffer alive so the finished bytes can be read back.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  EXPECT_NE(archive, nullptr);
  for (const auto& [name, content] : entries) {
    // The last argument 0 means libzip neither copies nor frees the content. It reads the strings
    // at zip_close, so the caller's entries must live until then.
    zip_source_t* s = zip_source_buffer(archive, content.data(), content.size(), 0);
    EXPECT_GE(zip_file_add(archive, name.c_str(), s, ZIP_FL_ENC_UTF_8), 0) << name;
  }
  // The entries are compressed and written to the buffer here, so nothing can be read from it
  // before this.
  EXPECT_EQ(zip_close(archive), 0);
  std::vector<uint8_t> bytes;
  if (zip_source_open(buffer) == 0) {
    // The position at the end gives the size; the buffer is then rewound for the read.
    zip_source_seek(buffer, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
  }
  // Gives back the extra reference taken above.
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

constexpr const char* kManifest = R"({
  "format": 1, "name": "Lock2fNumLockView",
  "assets": [
    {"name": "Lock/NumLockView", "kind": "template", "path": "Resources/Lock/NumLockView.json"},
    {"name": "Textures/key", "kind": "sprite", "path": "Resources/Textures/key.svg",
     "meta": "Resources/Textures/key.meta.json"},
    {"name": "Audios/press", "kind": "clip", "path": "Resources/Audios/press.wav"}
  ]})";

// Five entries but three assets: the manifest and the sprite's meta file are in the zip without
// being listed as assets.
std::vector<uint8_t> GoodBundle() {
  return MakeZip({{"bundle.json", kManifest},
                  {"Resources/Lock/NumLockView.json", R"({"name": "NumLockView"})"},
                  {"Resources/Textures/key.svg", "<svg/>"},
                  {"Resources/Textures/key.meta.json", R"({"pixelsPerUnit": 100})"},
                  {"Resources/Audios/press.wav", std::string("RIFF\0\0", 6)}});
}

TEST(BundleArchiveTest, ListsFindsAndReadsAssets) {
  CapturedLog log;
  auto bundle = BundleArchive::FromBytes(GoodBundle());
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->Name(), "Lock2fNumLockView");
  ASSERT_EQ(bundle->Assets().size(), 3u);
  ASSERT_NE(bundle->MainAsset(), nullptr);
  EXPECT_EQ(bundle->MainAsset()->name, "Lock/NumLockView");

  EXPECT_NE(bundle->FindAsset("Lock/NumLockView", "template"), nullptr);
  // Without a kind the name alone decides; with one, both must match.
  EXPECT_NE(bundle->FindAsset("Lock/NumLockView"), nullptr);
  EXPECT_EQ(bundle->FindAsset("Lock/NumLockView", "clip"), nullptr);
  // The last part of a name is not enough, the whole path is needed.
  EXPECT_EQ(bundle->FindAsset("NumLockView"), nullptr);
  const BundleAsset* key = bundle->FindAsset("Textures/key", "sprite");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->meta, "Resources/Textures/key.meta.json");

  // ReadAsset goes by the manifest's name and kind, ReadEntry by the path inside the zip.
  EXPECT_EQ(bundle->ReadAsset("Lock/NumLockView", "template"), Bytes(R"({"name": "NumLockView"})"));
  EXPECT_EQ(bundle->ReadEntry("Resources/Audios/press.wav"), Bytes(std::string("RIFF\0\0", 6)));
  // A missing entry is an ordinary answer: it gives nullopt, and the check below wants no error
  // logged for it.
  EXPECT_EQ(bundle->ReadEntry("Resources/missing.json"), std::nullopt);
  EXPECT_TRUE(log.errors.empty());
}

TEST(BundleArchiveTest, RejectsDataThatIsNotABundle) {
  // The truncated case starts like a good zip, but a zip's directory stands at its end and is lost
  // with the second half.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", Bytes("this is not a zip archive at all")},
      {"truncated zip", [] { auto b = GoodBundle(); b.resize(b.size() / 2); return b; }()},
      {"no manifest", MakeZip({{"Resources/a.json", "{}"}})},
      {"manifest not JSON", MakeZip({{"bundle.json", "{oops"}})},
      {"manifest without assets", MakeZip({{"bundle.json", R"({"format": 1, "name": "x"})"}})},
      {"future format", MakeZip({{"bundle.json", R"({"format": 9, "name": "x", "assets": []})"}})},
  };
  for (const auto& c : cases) {
    // A new log for each case, so that the count below is this case's alone.
    CapturedLog log;
    EXPECT_EQ(BundleArchive::FromBytes(c.bytes, "fixture"), nullptr) << c.what;
    // Exactly one line: a failure must not be reported again on its way out.
    ASSERT_EQ(log.errors.size(), 1u) << c.what;
    // The label passed to FromBytes has to be in the message, as most of these cases have no
    // manifest name to go by.
    EXPECT_NE(log.errors[0].find("fixture"), std::string::npos) << log.errors[0];
  }
}

TEST(BundleArchiveTest, EntriesOutsideTheBundleAreUnreachable) {
  CapturedLog log;
  // The zip really holds the entries that the bad paths name, so they are refused for their names
  // and not for being absent.
  auto bundle = BundleArchive::FromBytes(MakeZip({
      {"bundle.json", R"({"format": 1, "name": "evil", "assets": [
          {"name": "up", "kind": "text", "path": "../evil.txt"},
          {"name": "abs", "kind": "text", "path": "/etc/evil.txt"},
          {"name": "ok", "kind": "text", "path": "Resources/ok.txt"}]})"},
      {"../evil.txt", "x"},
      {"/etc/evil.txt", "x"},
      {"Resources/../../evil2.txt", "x"},
      {"C:/evil3.txt", "x"},
      {"Resources/ok.txt", "fine"},
  }));
  ASSERT_NE(bundle, nullptr);
  // Bad assets are dropped one by one; the bundle still opens with the good one.
  ASSERT_EQ(bundle->Assets().size(), 1u);
  EXPECT_EQ(bundle->Assets()[0].name, "ok");
  EXPECT_EQ(bundle->EntryNames(), (std::vector<std::string>{"bundle.json", "Resources/ok.txt"}));
  // Asking for the exact stored name must not get round the listing either.
  for (const char* path : {"../evil.txt", "/etc/evil.txt", "Resources/../../evil2.txt", "C:/evil3.txt"}) {
    EXPECT_FALSE(bundle->HasEntry(path)) << path;
    EXPECT_EQ(bundle->ReadEntry(path), std::nullopt) << path;
  }
}

TEST(BundleArchiveTest, EntryNameSafety) {
  for (const char* good : {"bundle.json", "Resources/Prefabs/Car/Tyra.json", "a b/c+d.wav"}) {
    EXPECT_TRUE(BundleArchive::IsSafeEntryName(good)) << good;
  }
  // Covers empty names and parts, absolute paths, a trailing slash, dot parts, backslashes and
  // drive letters.
  for (const char* bad : {"", "/x", "x/", "../x", "a/../b", "a/./b", "a//b", "a\\b", "C:x", ".."}) {
    EXPECT_FALSE(BundleArchive::IsSafeEntryName(bad)) << bad;
  }
}

TEST(BundleArchiveTest, EntriesOverTheSizeCapAreRefused) {
  CapturedLog log;
  // Zeros compress to almost nothing: the archive is small, the entry is not.
  const std::string big(4u << 20, '\0');
  auto bundle = BundleArchive::FromBytes(MakeZip({
      {"bundle.json", R"({"format": 1, "name": "big", "assets": []})"},
      {"big.bin", big},
      {"small.bin", std::string(1024, 'a')},
  }));
  ASSERT_NE(bundle, nullptr);
  // The cap works at reading time, so it can be changed on an open bundle. The big entry is 4 <<
  // 20 = 4194304 bytes against 1024.
  bundle->SetMaxEntrySize(1024);
  EXPECT_EQ(bundle->ReadEntry("big.bin"), std::nullopt);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("cap"), std::string::npos) << log.errors[0];
  EXPECT_EQ(bundle->ReadEntry("small.bin"), Bytes(std::string(1024, 'a')));  // exactly the cap
  bundle->SetMaxEntrySize(BundleArchive::kDefaultMaxEntrySize);
  // The same entry reads in full once the cap is raised: the refusal was not remembered.
  const auto read = bundle->ReadEntry("big.bin");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->size(), big.size());
}

TEST(BundleArchiveTest, OpensFromFileAndReportsAMissingOne) {
  CapturedLog log;
  EXPECT_EQ(BundleArchive::FromFile("/nonexistent/dir/x.bundle"), nullptr);
  EXPECT_EQ(log.errors.size(), 1u);

  const auto path = std::filesystem::temp_directory_path() / "dino_bundle_archive_test.bundle";
  const auto bytes = GoodBundle();
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Closing flushes the buffered bytes, so the file is complete before FromFile opens it.
    std::fclose(f);
  }
  auto bundle = BundleArchive::FromFile(path);
  // Removed before the checks, so that a failing ASSERT leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->Assets().size(), 3u);
}

}  // namespace
}  // namespace dino
