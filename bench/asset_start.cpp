// The assets of one scene at start: 30 sprites drawn as SVG of about 2 KB each (with pivots),
// 20 templates and 10 texts. The art is packed as the build packs it (atlas pages), and the
// scene's assets are loaded through the world's asset cache (headless renderer) from the
// packed form, with the resource roots in the game's order. Two yardsticks:
// - source read: reading the scene's source files (the SVG, sidecar and JSON bytes);
// - floor: reading the packed files (pages, indexes, templates, texts) plus copying the
//   pages' decoded pixels once, the least any loader of this form must do.
// Further runs load the sprites, templates and texts on their own, and the art from SVG at
// load (the way the source tree is used) to show what packing saves. The last two lines
// printed are the ratios of the packed load to the two yardsticks (medians of seven runs, the
// runs of all benchmarks interleaved at random).
// A load is counted until its pictures are ready to draw. Each load follows the release of
// the last one, as a scene switch does, so its page takes over the released page texture.
// As a scene load does, the packed and SVG loads first begin reading their templates on the
// world's read-ahead threads; the templates-only run loads them one by one without it.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/PlatformTypes.h"
#include "platform/assets/TextAsset.h"
#include "platform/data/Prefab.h"
#include "platform/data/TemplatePrefetch.h"
#include "platform/object/World.h"
#include "platform/render/AtlasPage.h"
#include "platform/render/Sprite.h"
#include "tools/artpack/ArtPacker.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSprites = 30;
constexpr int kTemplates = 20;
constexpr int kTexts = 10;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A prop drawn from a few dozen shapes, about 2 KB of SVG.
std::string PropSvg(int seed) {
  std::string body;
  for (int i = 0; body.size() < 1900; ++i) {
    int x = (seed * 37 + i * 13) % 100, y = (seed * 11 + i * 29) % 60;
    body += fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="#{:06x}" stroke="#333" stroke-width="1.5"/>)",
                        x + 14, y + 14, 4 + i % 9, (seed * 7919 + i * 104729) & 0xffffff);
    body += fmt::format(R"(<path d="M{} {} q 8 -12 16 0 t 16 0" fill="none" stroke="#222"/>)", x, y + 20);
  }
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="96">{}</svg>)", body);
}

std::string TemplateJson(int i) {
  return fmt::format(
      R"({{"name": "Prop{0}", "tag": "Untagged", "position": [{0}, 1, 0], "scale": [1, 1, 1],
  "children": [
    {{"name": "Body", "position": [0, 0.5]}},
    {{"name": "Shadow", "position": [0, -0.1], "rotation": 15}},
    {{"name": "Wheels", "children": [{{"name": "Front", "position": [0.6, -0.4]}}, {{"name": "Back", "position": [-0.6, -0.4]}}]}}
  ]}})",
      i);
}

std::unique_ptr<dino::World> MakeWorld(const std::vector<std::string>& roots, const fs::path& prefs) {
  dino::WorldOptions options;
  options.headless = true;
  options.resourceRoots = roots;
  options.persistentFolder = prefs.string();
  auto world = std::make_unique<dino::World>(options);
  world->log().SetEcho(false);
  dino::RegisterPlatformTypes(*world);
  return world;
}

struct Fixture {
  fs::path root;
  std::vector<std::string> sprites, templates, texts;  // resource paths
  std::vector<std::string> sourceFiles;                // what the scene is made from
  std::vector<std::string> packedFiles;                // what the packed scene reads
  std::vector<size_t> pagePixelBytes;                  // decoded size of each page
  std::vector<uint8_t> decodedPixels;                  // the floor copies from here
  std::unique_ptr<dino::World> packedWorld, svgWorld;

  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "dino-asset-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    const fs::path res = root / "Resources", packed = root / "Atlas";
    for (int i = 0; i < kSprites; ++i) {
      std::string path = fmt::format("Textures/Props/prop{}", i);
      Write(res / (path + ".svg"), PropSvg(i));
      Write(res / (path + ".meta.json"), R"({"pivot": [0.5, 0.0], "pixelsPerUnit": 100})");
      sprites.push_back(path);
      sourceFiles.push_back((res / (path + ".svg")).string());
      sourceFiles.push_back((res / (path + ".meta.json")).string());
    }
    for (int i = 0; i < kTemplates; ++i) {
      std::string path = fmt::format("Prefabs/Props/Prop{}", i);
      Write(res / (path + ".json"), TemplateJson(i));
      templates.push_back(path);
      sourceFiles.push_back((res / (path + ".json")).string());
      packedFiles.push_back(sourceFiles.back());
    }
    for (int i = 0; i < kTexts; ++i) {
      std::string path = fmt::format("Jsons/lines{}", i);
      Write(res / (path + ".json"), fmt::format(R"({{"id": {}, "lines": ["Go, dino, go!", "Bump!", "Again?"]}})", i));
      texts.push_back(path);
      sourceFiles.push_back((res / (path + ".json")).string());
      packedFiles.push_back(sourceFiles.back());
    }
    dino::ArtPacker packer;
    if (!packer.PackTree(res, packed)) std::abort();
    for (const auto& entry : fs::recursive_directory_iterator(packed)) {
      if (!entry.is_regular_file()) continue;
      packedFiles.push_back(entry.path().string());
      if (entry.path().extension() != ".page") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto header = dino::AtlasPage::ReadHeader(bytes, entry.path().string());
      if (!header) std::abort();
      pagePixelBytes.push_back(header->PixelBytes());
      decodedPixels.resize(std::max(decodedPixels.size(), header->PixelBytes()), 0x5a);
    }
    // The game's order: the source folders first, the packed art last (a sprite looks for its
    // folder's pages in every root before its art file).
    packedWorld = MakeWorld({res.string(), packed.string()}, root / "prefs");
    svgWorld = MakeWorld({res.string()}, root / "prefs");
  }
  ~Fixture() {
    packedWorld.reset();
    svgWorld.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// A load is done when its pictures are ready to draw: pages decoding in the background are
// waited for here.
void ReadyToDraw(benchmark::State& state, const std::vector<std::shared_ptr<dino::Sprite>>& sprites) {
  for (auto& sprite : sprites)
    if (!sprite->texture->Handle()) state.SkipWithError("sprite has no pixels");
}

void LoadScene(benchmark::State& state, Fixture& f, dino::World& world) {
  auto& assets = world.Assets();
  std::vector<std::shared_ptr<dino::Sprite>> sprites;
  for (auto _ : state) {
    assets.Clear();
    sprites.clear();
    world.Prefetch().Start(world.ResourceFolders(), f.templates);
    for (auto& p : f.sprites) {
      auto sprite = assets.Load<dino::Sprite>(p);
      if (!sprite) state.SkipWithError("sprite did not load");
      sprites.push_back(std::move(sprite));
    }
    for (auto& p : f.templates) {
      auto prefab = assets.Load<dino::Prefab>(p);
      if (!prefab) state.SkipWithError("template did not load");
      benchmark::DoNotOptimize(prefab);
    }
    for (auto& p : f.texts) benchmark::DoNotOptimize(assets.Load<dino::TextAsset>(p));
    ReadyToDraw(state, sprites);
  }
  sprites.clear();
  assets.Clear();
}

void BM_PackedLoad(benchmark::State& state) {
  Fixture& f = Shared();
  LoadScene(state, f, *f.packedWorld);
}

void BM_SvgLoad(benchmark::State& state) {
  Fixture& f = Shared();
  LoadScene(state, f, *f.svgWorld);
}

// One sized read, as plain as it gets.
std::vector<char> PlainRead(const std::string& file) {
  std::vector<char> bytes;
  int fd = open(file.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  const off_t size = lseek(fd, 0, SEEK_END);
  lseek(fd, 0, SEEK_SET);
  bytes.resize(static_cast<size_t>(size));
  if (read(fd, bytes.data(), bytes.size()) != size) bytes.clear();
  close(fd);
  return bytes;
}

void BM_SourceRead(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state)
    for (auto& file : f.sourceFiles) benchmark::DoNotOptimize(PlainRead(file));
}

void BM_Floor(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    for (auto& file : f.packedFiles) benchmark::DoNotOptimize(PlainRead(file));
    for (size_t bytes : f.pagePixelBytes) {
      std::unique_ptr<uint8_t[]> pixels(new uint8_t[bytes]);
      std::memcpy(pixels.get(), f.decodedPixels.data(), bytes);
      benchmark::DoNotOptimize(pixels.get());
      benchmark::ClobberMemory();
    }
  }
}

// The packed load's parts on their own, to show where its time goes.
void BM_PackedSpritesOnly(benchmark::State& state) {
  Fixture& f = Shared();
  auto& assets = f.packedWorld->Assets();
  std::vector<std::shared_ptr<dino::Sprite>> sprites;
  for (auto _ : state) {
    assets.Clear();
    sprites.clear();
    for (auto& p : f.sprites) sprites.push_back(assets.Load<dino::Sprite>(p));
    ReadyToDraw(state, sprites);
  }
  sprites.clear();
  assets.Clear();
}
void BM_TemplatesOnly(benchmark::State& state) {
  Fixture& f = Shared();
  auto& assets = f.packedWorld->Assets();
  for (auto _ : state) {
    assets.Clear();
    for (auto& p : f.templates) benchmark::DoNotOptimize(assets.Load<dino::Prefab>(p));
  }
  assets.Clear();
}
void BM_TextsOnly(benchmark::State& state) {
  Fixture& f = Shared();
  auto& assets = f.packedWorld->Assets();
  for (auto _ : state) {
    assets.Clear();
    for (auto& p : f.texts) benchmark::DoNotOptimize(assets.Load<dino::TextAsset>(p));
  }
  assets.Clear();
}
BENCHMARK(BM_PackedSpritesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TemplatesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextsOnly)->Unit(benchmark::kMicrosecond);
// Medians of several runs for the ratios: one run on a busy machine says little.
BENCHMARK(BM_PackedLoad)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_SourceRead)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_SvgLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The repetitions of all runs are interleaved at random, so a busy spell of a shared machine
  // falls on the load and its yardsticks alike instead of on one of them (a later flag wins).
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
  args.push_back(nullptr);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  dino::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double packed = reporter.Median("BM_PackedLoad"), source = reporter.Median("BM_SourceRead"),
               floor = reporter.Median("BM_Floor");
  if (packed > 0 && source > 0) std::printf("ratio load / source read: %.3f\n", packed / source);
  if (packed > 0 && floor > 0) std::printf("ratio load / floor: %.3f\n", packed / floor);
  benchmark::Shutdown();
  return 0;
}
