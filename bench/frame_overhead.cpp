// Cost of one frame as the number of components grows: the frame must cost what the
// components that override a hook cost, not what all components cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/PlatformTypes.h"
#include "platform/object/World.h"

namespace {

class Idle : public dino::Behaviour {};

class Ticker : public dino::Behaviour {
 public:
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

class Sequencer : public dino::Behaviour {
 public:
  dino::Routine Loop() {
    for (;;) co_await dino::NextFrame();
  }
};

struct Setup {
  std::unique_ptr<dino::World> world;
  Setup(int idle, int tickers, int sequences) {
    dino::WorldOptions o;
    // Keep the benchmark away from the user's own settings file.
    o.persistentFolder = (std::filesystem::temp_directory_path() / "dino_bench_frame_overhead").string();
    world = std::make_unique<dino::World>(o);
    world->log().SetEcho(false);
    dino::RegisterPlatformTypes(*world);
    for (int i = 0; i < idle; ++i) world->CreateGameObject("Idle")->AddComponent<Idle>();
    for (int i = 0; i < tickers; ++i) world->CreateGameObject("Ticker")->AddComponent<Ticker>();
    auto* s = world->CreateGameObject("Seq")->AddComponent<Sequencer>();
    for (int i = 0; i < sequences; ++i) s->StartRoutine(s->Loop());
    world->Frame(1.0f / 60);  // Start everything
  }
};

void BM_Frame(benchmark::State& state) {
  Setup s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  for (auto _ : state) s.world->Frame(1.0f / 60);
}
BENCHMARK(BM_Frame)->Args({0, 100, 0})->Args({9900, 100, 0})->Args({0, 100, 1000})->Args({9900, 100, 1000});

double TimeFrames(int idle, int tickers, int frames) {
  Setup s(idle, tickers, 0);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) s.world->Frame(1.0f / 60);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Best of five runs each, to keep scheduler noise out of the ratio.
  double small = 1e9, large = 1e9;
  for (int i = 0; i < 5; ++i) {
    small = std::min(small, TimeFrames(0, 100, 3000));
    large = std::min(large, TimeFrames(9900, 100, 3000));
  }
  std::printf("frame cost ratio (10000 components, 100 updating) / (100 updating alone): %.2f\n", large / small);
  return 0;
}
