// The assets of one scene at start: 30 SVG sprites of about 2 KB (with pivots), 20 templates
// and 10 texts, loaded and decoded through the world's asset cache (headless renderer),
// against reading the same files' bytes with plain read(). A third run decodes with the
// libraries directly (SDL_image, the JSON parser) to show what the platform itself adds.
// The last line printed is the time ratio platform / plain read.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/PlatformTypes.h"
#include "platform/assets/TextAsset.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"
#include "platform/services/PlatformServices.h"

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

struct Fixture {
  fs::path root;
  std::vector<std::string> sprites, templates, texts;  // resource paths
  std::vector<std::string> files;                      // every file, sidecars too
  std::unique_ptr<dino::World> world;
  std::unique_ptr<dino::RenderDevice> device;

  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "dino-asset-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    const fs::path res = root / "Resources";
    for (int i = 0; i < kSprites; ++i) {
      std::string path = fmt::format("Textures/Props/prop{}", i);
      Write(res / (path + ".svg"), PropSvg(i));
      Write(res / (path + ".svg.meta.json"), R"({"pivot": [0.5, 0.0], "pixelsPerUnit": 100})");
      sprites.push_back(path);
      files.push_back((res / (path + ".svg")).string());
      files.push_back((res / (path + ".svg.meta.json")).string());
    }
    for (int i = 0; i < kTemplates; ++i) {
      std::string path = fmt::format("Prefabs/Props/Prop{}", i);
      Write(res / (path + ".json"), TemplateJson(i));
      templates.push_back(path);
      files.push_back((res / (path + ".json")).string());
    }
    for (int i = 0; i < kTexts; ++i) {
      std::string path = fmt::format("Jsons/lines{}", i);
      Write(res / (path + ".json"), fmt::format(R"({{"id": {}, "lines": ["Go, dino, go!", "Bump!", "Again?"]}})", i));
      texts.push_back(path);
      files.push_back((res / (path + ".json")).string());
    }
    dino::WorldOptions options;
    options.headless = true;
    options.resourceRoots = {res.string()};
    options.persistentFolder = (root / "prefs").string();
    world = std::make_unique<dino::World>(options);
    world->log().SetEcho(false);
    dino::RegisterPlatformTypes(*world);
    device = dino::RenderDevice::CreateHeadless(256, 256);
    if (!device) std::abort();
  }
  ~Fixture() {
    world.reset();
    device.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_PlatformLoad(benchmark::State& state) {
  Fixture& f = Shared();
  auto& assets = f.world->Assets();
  for (auto _ : state) {
    assets.Clear();
    for (auto& p : f.sprites) {
      auto sprite = assets.Load<dino::Sprite>(p);
      if (!sprite) state.SkipWithError("sprite did not load");
      benchmark::DoNotOptimize(sprite);
    }
    for (auto& p : f.templates) {
      auto prefab = assets.Load<dino::Prefab>(p);
      if (!prefab) state.SkipWithError("template did not load");
      benchmark::DoNotOptimize(prefab);
    }
    for (auto& p : f.texts) benchmark::DoNotOptimize(assets.Load<dino::TextAsset>(p));
  }
  assets.Clear();
}

std::vector<char> PlainRead(const std::string& file) {
  std::vector<char> bytes;
  int fd = open(file.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  char buffer[16384];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
  close(fd);
  return bytes;
}

void BM_PlainRead(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state)
    for (auto& file : f.files) benchmark::DoNotOptimize(PlainRead(file));
}

// The same decoding with the libraries called by hand: no cache, no resolving, no checks.
void BM_DirectDecode(benchmark::State& state) {
  Fixture& f = Shared();
  SDL_Renderer* renderer = f.device->Renderer();
  for (auto _ : state) {
    for (auto& file : f.files) {
      auto bytes = PlainRead(file);
      if (file.ends_with(".svg")) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, "SVG");
        SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
        benchmark::DoNotOptimize(texture);
        if (texture) SDL_DestroyTexture(texture);
        if (surface) SDL_FreeSurface(surface);
      } else {
        benchmark::DoNotOptimize(nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false));
      }
    }
  }
}

BENCHMARK(BM_PlatformLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectDecode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  dino::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double platform = 0, plain = 0, direct = 0;
  for (auto& [name, time] : reporter.times) {
    if (name.starts_with("BM_PlatformLoad")) platform = time;
    if (name.starts_with("BM_PlainRead")) plain = time;
    if (name.starts_with("BM_DirectDecode")) direct = time;
  }
  if (platform > 0 && direct > 0) std::printf("ratio platform / direct decode: %.3f\n", platform / direct);
  if (platform > 0 && plain > 0) std::printf("ratio platform / plain read: %.3f\n", platform / plain);
  benchmark::Shutdown();
  return 0;
}
