#pragma once
// Bundles made in the test: packed with the build's own writer into a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/assets/BundleArchive.h"
#include "platform/services/PlatformServices.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"
#include "tools/bundlepack/BundleWriter.h"

namespace dino::test {

struct PackedAsset {
  std::string name;
  std::string kind;
  std::string entry;
  std::string content;
  std::string metaContent;  // empty: no sidecar
};

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes <folder>/<name>.bundle and returns its bytes.
inline std::string PackBundle(const std::filesystem::path& folder, const std::string& name,
                              const std::vector<PackedAsset>& assets) {
  BundleWriter writer(name);
  for (const auto& a : assets) {
    std::string meta = a.metaContent.empty() ? std::string() : a.entry + ".meta.json";
    writer.AddAsset(BundleAsset{a.name, a.kind, a.entry, meta});
    writer.AddBytes(a.entry, std::vector<uint8_t>(a.content.begin(), a.content.end()));
    if (!meta.empty()) writer.AddBytes(meta, std::vector<uint8_t>(a.metaContent.begin(), a.metaContent.end()));
  }
  std::filesystem::create_directories(folder);
  auto file = folder / (name + std::string(BundleArchive::kFileExtension));
  EXPECT_TRUE(writer.Write(file));
  auto bytes = ReadBytes(file);
  return {bytes.begin(), bytes.end()};
}

// A template bundle: "Bundled/Crate" with a child, plus the text it comes with.
inline std::vector<PackedAsset> CrateAssets(const std::string& rootName = "Crate") {
  return {
      {"Bundled/Crate", "template", "Resources/Bundled/Crate.json",
       R"({"name": ")" + rootName + R"(", "children": [{"name": "Lid", "position": [0, 1]}]})", ""},
      {"Jsons/crate_notes", "text", "Resources/Jsons/crate_notes.json", R"({"notes": "wooden"})", ""},
  };
}

inline PlatformServices& Services(World& world) {
  auto* services = world.GetSystem<PlatformServices>();
  EXPECT_NE(services, nullptr);
  return *services;
}

// Steps frames (waiting on the transfers between them) until the operation is done.
template <class Op>
bool StepUntilDone(TestWorld& world, const Op& op, int maxFrames = 600) {
  for (int i = 0; i < maxFrames && !op.IsDone(); ++i) {
    Services(world).WaitForTransfers(5);
    world.StepFrames(1);
  }
  return op.IsDone();
}

}  // namespace dino::test
