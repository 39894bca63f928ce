// One whole match of the ice-mountain scene played headless by the simulator's scripted
// player, from the scene's load to the title after the result panel, measured after one
// warm-up match (so the process's first calls into its libraries are not counted). The last
// line is the speed: game seconds simulated per CPU second (goal 500 or more); the line
// before it the peak resident memory of the process (goal 64 MB or less).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/object/ProcessMemory.h"
#include "tools/dinosim/MatchSim.h"

namespace {

dino::MatchSimResult g_result;

void WholeMatch(benchmark::State& state) {
  {
    dino::MatchSimOptions warmUp;
    warmUp.seed = 2;
    dino::MatchSim(warmUp).Run();
  }
  for (auto _ : state) {
    dino::MatchSimOptions options;
    options.seed = 1;
    dino::MatchSim sim(options);
    g_result = sim.Run();
    if (!g_result.ok()) state.SkipWithError("the match got stuck");
  }
  state.counters["game_s"] = g_result.gameSeconds;
}

}  // namespace

BENCHMARK(WholeMatch)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  dino::MapLargeBlocksSeparately();  // as the game and the simulator do
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("%s\n", dino::MatchSim::SummaryLine(g_result).c_str());
  std::printf("peak resident memory: %.1f MB (goal 64 or less)\n", g_result.peakResidentMB);
  const double ratio = g_result.cpuSeconds > 0 ? g_result.gameSeconds / g_result.cpuSeconds : 0;
  std::printf("game seconds per CPU second: %.0f (goal 500 or more)\n", ratio);
  return 0;
}
