// Templates and texts of one scene, loaded through the world's asset cache (reading, parsing
// and checking each template by building it once), against reading the same files with plain
// read() and parsing them with the JSON library: the floor a loader that checks nothing
// would reach. Four wheel templates, twelve cars built on them, four colour variants of the
// cars and ten texts. The last line printed is the time ratio load / parse.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/PlatformTypes.h"
#include "platform/assets/TextAsset.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"

namespace {

namespace fs = std::filesystem;

// Twenty templates and ten texts make 30 files. kVariants may not exceed kCars, since variant i
// builds on car i.
constexpr int kWheels = 4;
constexpr int kCars = 12;
constexpr int kVariants = 4;
constexpr int kTexts = 10;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the file is flushed before anyone
  // reads it.
  std::ofstream(file, std::ios::binary) << text;
}

// Doubled braces are fmt's escape for a single one. The index also becomes a digit of the radius:
// wheel 2 gets 0.32. The leading // line is not standard JSON, so a parser has to be told to skip
// comments.
std::string WheelJson(int i) {
  return fmt::format(R"(// A wheel: it rolls and it bumps.
{{
  "name": "Wheel",
  "layer": 0,
  "components": [
    {{"type": "SpriteRenderer", "color": [0.2, 0.2, 0.2, 1], "sortingOrder": {0}}},
    {{"type": "CircleCollider2D", "radius": 0.3{0}, "friction": 0.9, "bounciness": 0.1}},
    {{"type": "Rigidbody2D", "mass": 0.5, "gravityScale": 1, "angularDrag": 0.05}}
  ]
}})",
                     i);
}

// Both wheels of a car refer to one wheel template, picked by i % kWheels: car 6 uses Wheel2 and
// has mass 3.6.
std::string CarJson(int i) {
  return fmt::format(R"(// A car on two wheels.
{{
  "name": "Car{0}",
  "tag": "Car",
  "position": [0, 0, 0],
  "scale": [1, 1, 1],
  "components": [
    {{"type": "Rigidbody2D", "mass": 3.{0}, "gravityScale": 1, "drag": 0.1, "angularDrag": 0.5}},
    {{"type": "BoxCollider2D", "size": [1.8, 0.6], "offset": [0, 0.1], "friction": 0.4}}
  ],
  "children": [
    {{"name": "Body", "position": [0, 0.4], "components": [
      {{"type": "SpriteRenderer", "color": "#3050d0", "sortingOrder": 2}},
      {{"type": "SpriteRenderer", "color": "#202020", "sortingOrder": 3, "flipX": true}}
    ], "children": [
      {{"name": "Seat", "position": [0.1, 0.3]}},
      {{"name": "Driver", "position": [0.1, 0.5], "components": [{{"type": "SpriteRenderer", "sortingOrder": 4}}]}}
    ]}},
    {{"name": "Shadow", "position": [0, -0.7], "rotation": 0, "components": [{{"type": "SpriteRenderer", "color": [0, 0, 0, 0.3]}}]}},
    {{"template": "Prefabs/Bench/Wheel{1}", "name": "Wheel_1", "position": [-0.7, -0.45]}},
    {{"template": "Prefabs/Bench/Wheel{1}", "name": "Wheel_2", "position": [0.7, -0.45]}}
  ]
}})",
                     i, i % kWheels);
}

// Adds a third level: the variant refers to a car, which refers to a wheel. It states only a new
// name and a friction of 0.5 in place of the car's 0.4.
std::string VariantJson(int i) {
  return fmt::format(R"(// Car{0} in red.
{{"template": "Prefabs/Bench/Car{0}", "name": "Car{0}Red",
 "components": [{{"type": "BoxCollider2D", "friction": 0.5}}]}})",
                     i);
}

std::string TextJson(int i) {
  std::string lines;
  // The separator is left out before the first entry, which gives "line0" to "line11" joined by
  // commas.
  for (int k = 0; k < 12; ++k) lines += fmt::format(R"({}"line{}": "Go, dino, go! Bump the car number {}!")", k ? ", " : "", k, i);
  return fmt::format(R"({{"id": {}, {}}})", i, lines);
}

// Owns the temporary folder with the generated files and the world that loads from it. Both
// benchmarks share one instance, so they work on the same bytes.
struct Fixture {
  fs::path root;
  std::vector<std::string> templates, texts;  // resource paths, in load order
  std::vector<std::string> files;             // the same as files
  std::unique_ptr<dino::World> world;

  // Records each file twice: as a resource path without folder or extension for the asset cache,
  // and as a full path for PlainRead.
  void Add(std::vector<std::string>& list, const std::string& path, const std::string& text) {
    fs::path file = root / "Resources" / (path + ".json");
    Write(file, text);
    list.push_back(path);
    files.push_back(file.string());
  }

  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "dino-template-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string. Without a folder
    // there is nothing to measure.
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    // Wheels, then cars, then variants: each template is listed after the ones it refers to. Keep
    // this order when adding kinds.
    for (int i = 0; i < kWheels; ++i) Add(templates, fmt::format("Prefabs/Bench/Wheel{}", i), WheelJson(i));
    for (int i = 0; i < kCars; ++i) Add(templates, fmt::format("Prefabs/Bench/Car{}", i), CarJson(i));
    for (int i = 0; i < kVariants; ++i) Add(templates, fmt::format("Prefabs/Bench/Car{}Red", i), VariantJson(i));
    for (int i = 0; i < kTexts; ++i) Add(texts, fmt::format("Jsons/lines{}", i), TextJson(i));
    dino::WorldOptions options;
    options.headless = true;
    options.resourceRoots = {(root / "Resources").string()};
    // Lies inside the temporary folder, so the destructor removes it too.
    options.persistentFolder = (root / "prefs").string();
    world = std::make_unique<dino::World>(options);
    world->log().SetEcho(false);
    // The templates name their components by type, so the types are registered before anything is
    // loaded.
    dino::RegisterPlatformTypes(*world);
  }
  ~Fixture() {
    // The world goes first because its folders are about to be deleted.
    world.reset();
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    fs::remove_all(root, ec);
  }
};

Fixture& Shared() {
  // Built on the first call, which both benchmarks make before their timed loop.
  static Fixture fixture;
  return fixture;
}

void BM_Load(benchmark::State& state) {
  Fixture& f = Shared();
  auto& assets = f.world->Assets();
  for (auto _ : state) {
    // Without this, later iterations would find the assets in the cache and measure lookups
    // instead of loading.
    assets.Clear();
    for (auto& p : f.templates) {
      auto prefab = assets.Load<dino::Prefab>(p);
      // A failed load could otherwise pass for a fast one.
      if (!prefab) state.SkipWithError("template did not load");
      benchmark::DoNotOptimize(prefab);
    }
    for (auto& p : f.texts) {
      auto text = assets.Load<dino::TextAsset>(p);
      if (!text) state.SkipWithError("text did not load");
      benchmark::DoNotOptimize(text);
    }
  }
  assets.Clear();
}

// Reads until read() returns 0 at the end or a negative error, in pieces of up to 16 KB. A file
// that cannot be opened gives an empty string.
std::string PlainRead(const std::string& file) {
  std::string bytes;
  int fd = open(file.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  char buffer[16384];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
  close(fd);
  return bytes;
}

void BM_Parse(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state)
    for (auto& file : f.files) {
      std::string bytes = PlainRead(file);
      // No callback, no exceptions, comments ignored. The last flag is needed for the // line at
      // the top of each template; bad input gives a discarded value instead of a throw.
      benchmark::DoNotOptimize(nlohmann::json::parse(bytes, nullptr, false, true));
    }
}

// Medians of several runs: one run on a busy machine says little.
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
// Same repetitions as BM_Load, so the two medians main divides are taken alike.
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  dino::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double load = reporter.Median("BM_Load"), parse = reporter.Median("BM_Parse");
  // Both medians must be positive, so a filtered run prints no ratio.
  if (load > 0 && parse > 0) std::printf("ratio load / parse: %.3f\n", load / parse);
  benchmark::Shutdown();
  return 0;
}
