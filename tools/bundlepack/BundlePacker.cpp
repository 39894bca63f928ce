/*
 * Turns the asset trees into bundle files in two phases that share resources_ and bundles_. Plan
 * indexes both resource trees, then gives each template, clip and scene a bundle whose needs are
 * found by following the strings in its JSON. Write only reads that plan, copies the files in and
 * has the sprites packed onto atlas pages. Plan has to succeed first: with an empty plan, Write
 * would produce nothing and still delete the .bundle files in the output folder.
 */
#include "tools/bundlepack/BundlePacker.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/assets/BundleArchive.h"
#include "platform/assets/BundleName.h"
#include "platform/object/Log.h"
#include "platform/render/AtlasPage.h"
#include "platform/render/SpriteAtlas.h"
#include "tools/bundlepack/BundleWriter.h"

namespace dino {

namespace fs = std::filesystem;

namespace {

// Resolve puts these in front of a name given without its root, so each needs its trailing slash.
constexpr const char* kRoots[] = {"Prefabs/", "Audios/", "BundleAudios/", "Jsons/", "Textures/",
                                  "Animations/"};

// An empty kind marks a sidecar: it is recognised so that ".json" does not claim it, and IndexTree
// then skips it.
struct Kind {
  const char* suffix;
  const char* kind;
};
// Longest suffix first: ".anim.json" is an animation, not a template.
constexpr Kind kKinds[] = {
    {".meta.json", ""},  {".anim.json", "animation"}, {".skel.json", "skeleton"},
    {".json", "template"}, {".svg", "sprite"},       {".png", "sprite"},
    {".wav", "clip"},      {".ogg", "clip"},         {".txt", "text"},
};

// Splits "Textures/wheel.svg" into ("Textures/wheel", kind); nullptr kind for files we skip.
const Kind* KindOf(const std::string& relative) {
  for (const auto& k : kKinds) {
    const std::string_view suffix = k.suffix;
    // The strict comparison keeps a file named just ".json" from matching, as its resource path
    // would be empty.
    if (relative.size() > suffix.size() &&
        relative.compare(relative.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return &k;
    }
  }
  return nullptr;
}

// Kinds whose JSON is searched for further resource names. "text" is left out, so what a file
// under Jsons/ mentions is not pulled into the bundle.
bool IsScanned(const std::string& kind) {
  return kind == "template" || kind == "animation" || kind == "skeleton" || kind == "scene";
}

// Iterating a JSON object yields its values, so names used as object keys are not collected. No
// schema is needed: every string value is a candidate, and Resolve drops those that name nothing.
void CollectStrings(const nlohmann::json& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    out.push_back(value.get<std::string>());
  } else if (value.is_structured()) {
    for (const auto& item : value) CollectStrings(item, out);
  }
}

}  // namespace

BundlePacker::BundlePacker(fs::path assetDir, fs::path generatedDir, float artScale)
    : assetDir_(std::move(assetDir)), generatedDir_(std::move(generatedDir)), art_(artScale) {}

// Called once per tree on the same resources_ map, so a generated clip also clashes with a source
// file of the same resource path.
bool BundlePacker::IndexTree(const fs::path& root) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return true;  // an empty tree packs nothing
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  bool ok = true;
  for (const auto& file : files) {
    const std::string relative = file.lexically_relative(root).generic_string();
    const Kind* kind = KindOf(relative);
    if (kind == nullptr || kind->kind[0] == '\0') continue;  // sidecars and stray files
    if (ArtSprite::IsShapeLibrary(file)) continue;            // drawn into the art that uses it
    Resource r;
    r.path = relative.substr(0, relative.size() - std::string_view(kind->suffix).size());
    // Anything ending in plain ".json" below Jsons/ becomes text, which gets no bundle of its own
    // and is packed only where it is named.
    r.kind = r.path.rfind("Jsons/", 0) == 0 && std::string_view(kind->kind) == "template"
                 ? "text"
                 : kind->kind;
    r.file = file;
    r.entry = "Resources/" + relative;
    // The sidecar is looked up by resource path, without the extension: "Textures/wheel.svg" pairs
    // with "Textures/wheel.meta.json".
    const fs::path meta = root / (r.path + ".meta.json");
    if (fs::is_regular_file(meta, ec)) {
      r.metaFile = meta;
      r.metaEntry = "Resources/" + r.path + ".meta.json";
    }
    // The key has no extension, so "Textures/wheel.svg" and "Textures/wheel.png" collide. The loop
    // goes on after an error, so one run reports every clash in the tree.
    const auto [it, fresh] = resources_.emplace(r.path, r);
    if (!fresh) {
      Log::Error(fmt::format("Resource \"{}\" has two files: {} and {}", r.path,
                             it->second.file.string(), file.string()));
      ok = false;
    }
  }
  return ok;
}

// "Resources/Textures/wheel.svg" loses its 10-character prefix, then is tried as
// "Textures/wheel.svg" and "Textures/wheel"; the second is a key. A bare "wheel" is found through
// the roots instead. Text that matches nothing is ignored, since most strings may be ordinary
// values.
void BundlePacker::Resolve(const std::string& text, std::vector<std::string>& found) const {
  if (text.empty() || text.size() > 256) return;
  std::string s = text;
  if (s.rfind("Resources/", 0) == 0) s.erase(0, 10);
  std::vector<std::string> candidates = {s};
  if (const Kind* k = KindOf(s); k != nullptr) {
    candidates.push_back(s.substr(0, s.size() - std::string_view(k->suffix).size()));
  }
  for (const auto& c : candidates) {
    // An exact path wins over the root search; without one, every root that has the name
    // contributes a match.
    if (resources_.count(c)) {
      found.push_back(c);
      continue;
    }
    for (const char* root : kRoots) {
      if (resources_.count(root + c)) found.push_back(root + c);
    }
  }
}

bool BundlePacker::CollectNeeds(const fs::path& file, const std::string& self,
                                std::vector<std::string>& needs) {
  // Seeding the set with the asset itself keeps it out of its own needs when templates refer to
  // each other in a circle. The set also ends such circles, as each file is queued only once.
  std::set<std::string> seen = {self};
  std::vector<fs::path> pending = {file};
  while (!pending.empty()) {
    const fs::path current = pending.back();
    pending.pop_back();
    std::ifstream in(current, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a syntax error comes back as a discarded value, which is tested
    // together with a file that did not open.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false, /*ignore_comments=*/true);
    if (!in || doc.is_discarded()) {
      Log::Error(fmt::format("{} is not readable JSON", current.string()));
      return false;
    }
    std::vector<std::string> strings;
    CollectStrings(doc, strings);
    std::vector<std::string> found;
    for (const auto& s : strings) Resolve(s, found);
    for (const auto& path : found) {
      if (!seen.insert(path).second) continue;
      needs.push_back(path);
      const Resource& r = resources_.at(path);
      if (IsScanned(r.kind)) pending.push_back(r.file);
    }
  }
  // Sorting makes the bundle's order independent of the order in which files were visited.
  std::sort(needs.begin(), needs.end());
  return true;
}

// Claims the bundle name for one asset; main.kind and assetName must be set before, as both go
// into the clash message.
bool BundlePacker::AddBundle(Bundle bundle) {
  bundle.bundleName = BundleNameOf(bundle.assetName);
  const std::string what = fmt::format("{} \"{}\"", bundle.main.kind, bundle.assetName);
  const auto [it, fresh] = bundleOwners_.emplace(bundle.bundleName, what);
  if (!fresh) {
    Log::Error(fmt::format("{} and {} would both be packed as {}{}", it->second, what,
                           bundle.bundleName, BundleArchive::kFileExtension));
    return false;
  }
  bundles_.push_back(std::move(bundle));
  return true;
}

bool BundlePacker::Plan() {
  resources_.clear();
  bundles_.clear();
  bundleOwners_.clear();
  bool ok = IndexTree(assetDir_ / "Resources");
  // Both trees must be indexed before any needs are collected, because a template may name a
  // generated clip. The call stands before "&& ok" so that it runs, and logs its errors, even
  // after an earlier failure.
  ok = IndexTree(generatedDir_) && ok;
  if (!ok) return false;

  for (const auto& [path, r] : resources_) {
    Bundle b;
    b.main = r;
    if (r.kind == "template") {
      // Templates below Prefabs/ are asked for without the root.
      b.assetName = path.rfind("Prefabs/", 0) == 0 ? path.substr(8) : path;
      ok = CollectNeeds(r.file, path, b.needs) && ok;
    } else if (r.kind == "clip" &&
               (path.rfind("Audios/", 0) == 0 || path.rfind("BundleAudios/", 0) == 0)) {
      // Only the file name is kept, so "BundleAudios/coin" becomes "coin", and clips of one name
      // in different folders meet in AddBundle as a clash.
      b.assetName = fs::path(path).filename().string();
      // Clips under Audios/ always play from the resource folders; one named like a scene
      // (the title's "logo") leaves the bundle file to the scene.
      std::error_code exists;
      if (path.rfind("Audios/", 0) == 0 &&
          fs::is_regular_file(assetDir_ / "Scenes" / (b.assetName + ".json"), exists))
        continue;
    } else {
      continue;  // sprites, texts and the like travel inside the bundles that use them
    }
    ok = AddBundle(std::move(b)) && ok;
  }

  const fs::path scenes = assetDir_ / "Scenes";
  std::error_code ec;
  if (fs::is_directory(scenes, ec)) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(scenes)) {
      if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      const std::string relative = file.lexically_relative(scenes).generic_string();
      Bundle b;
      b.assetName = relative.substr(0, relative.size() - 5);
      // Scenes are not in resources_, so main is filled by hand, and CollectNeeds gets an empty
      // self because there is no resource path to exclude.
      b.main.path = b.assetName;
      b.main.kind = "scene";
      b.main.file = file;
      b.main.entry = "Scenes/" + relative;
      ok = CollectNeeds(file, "", b.needs) && ok;
      ok = AddBundle(std::move(b)) && ok;
    }
  }
  return ok;
}

namespace {
std::string BundlePageFile(int page) { return SpriteAtlas::PageFileName(page); }
constexpr const char* kAtlasFolder = "Atlas/";
}  // namespace

// Sprites enter the bundle only as packed pages, so Write leaves their source files out. A bundle
// without sprites succeeds with no page at all.
bool BundlePacker::AddSprites(const Bundle& bundle, BundleWriter& writer) const {
  std::vector<ArtPacker::SpriteFile> sprites;
  for (const auto& path : bundle.needs)
    if (const Resource& r = resources_.at(path); r.kind == "sprite") sprites.push_back({path, r.file});
  if (sprites.empty()) return true;
  auto pages = art_.PackSprites(sprites, &BundlePageFile);
  if (!pages) {
    Log::Error(fmt::format("Bundle {}: its art cannot be packed", bundle.bundleName));
    return false;
  }
  for (size_t n = 0; n < pages->size(); ++n) {
    const BuiltPage& page = (*pages)[n];
    const std::string pageEntry = kAtlasFolder + page.index.page;
    const std::string indexEntry = kAtlasFolder + SpriteAtlas::IndexFileName(static_cast<int>(n));
    // Already compressed: stored as it is, so reading it is a copy.
    writer.AddBytes(pageEntry, AtlasPage::Encode(page.pixels), /*compress=*/false);
    const std::string index = page.index.Dump();
    writer.AddBytes(indexEntry, std::vector<uint8_t>(index.begin(), index.end()));
    for (const auto& [name, entry] : page.index.sprites) writer.AddAsset({name, "sprite", pageEntry, indexEntry});
  }
  return true;
}

bool BundlePacker::Write(const fs::path& outDir) const {
  std::error_code ec;
  fs::create_directories(outDir, ec);
  std::set<std::string> written;
  bool ok = true;
  for (const auto& b : bundles_) {
    BundleWriter writer(b.bundleName);
    auto add = [&](const std::string& name, const Resource& r) {
      writer.AddAsset({name, r.kind, r.entry, r.metaEntry});
      writer.AddFile(r.entry, r.file);
      if (!r.metaFile.empty()) writer.AddFile(r.metaEntry, r.metaFile);
    };
    // The main asset is listed under its short name, such as "Car/Tyra", while needs keep their
    // full resource paths.
    add(b.assetName, b.main);
    for (const auto& path : b.needs)
      if (const Resource& r = resources_.at(path); r.kind != "sprite") add(path, r);
    if (!AddSprites(b, writer)) {
      ok = false;
      // Skipping the insert below means a bundle file of this name from an earlier run is removed
      // in the cleanup.
      continue;
    }
    const std::string fileName = b.bundleName + std::string(BundleArchive::kFileExtension);
    ok = writer.Write(outDir / fileName) && ok;
    written.insert(fileName);
  }
  // If the folder cannot be opened, the error_code overload yields an empty range instead of
  // throwing.
  for (const auto& entry : fs::directory_iterator(outDir, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == BundleArchive::kFileExtension && !written.count(name)) {
      fs::remove(entry.path(), ec);
    }
  }
  return ok;
}

}  // namespace dino
