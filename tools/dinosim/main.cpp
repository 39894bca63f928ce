// dinosim: plays a match scene headless with a scripted player and prints one JSON line per
// round decided, then a summary line (the stuck state inside it when a round never ended).
// Exit 0 when the rounds asked for were played and a whole match reached its result panel
// and handed back to "title"; 1 on a bad command line; 2 when the run got stuck.
//
//   dinosim [--seed N] [--scene NAME] [--rounds N] [--round-limit SECONDS] [--bench]
//
// --bench adds the goal lines: game seconds per CPU second (last), and the peak memory.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/object/ProcessMemory.h"
#include "tools/dinosim/MatchSim.h"

namespace {

const char* kHelp =
    "usage: dinosim [--seed N] [--scene NAME] [--rounds N] [--round-limit SECONDS] [--bench]\n"
    "  --seed N             the world's random seed (default 1)\n"
    "  --scene NAME         the match scene (default icemountaintheme)\n"
    "  --rounds N           rounds to play, 1 to 3 (default 3: the whole match, its result and the title)\n"
    "  --round-limit S      game seconds a round may take before the run counts as stuck (default 120)\n"
    "  --bench              end with the speed (game seconds per CPU second) and the peak memory\n";

bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end && *end == '\0' && end != text;
}

}  // namespace

int main(int argc, char** argv) {
  dino::MapLargeBlocksSeparately();
  dino::MatchSimOptions options;
  bool bench = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](double& out) {
      if (i + 1 >= argc || !ParseNumber(argv[i + 1], out)) {
        std::fprintf(stderr, "dinosim: %s needs a number\n%s", arg.c_str(), kHelp);
        return false;
      }
      ++i;
      return true;
    };
    double number = 0;
    if (arg == "--help" || arg == "-h") {
      std::printf("%s", kHelp);
      return 0;
    } else if (arg == "--bench") {
      bench = true;
    } else if (arg == "--scene" && i + 1 < argc) {
      options.scene = argv[++i];
    } else if (arg == "--seed") {
      if (!value(number) || number < 0) return 1;
      options.seed = static_cast<uint64_t>(number);
    } else if (arg == "--rounds") {
      if (!value(number) || number < 1 || number > 3) {
        std::fprintf(stderr, "dinosim: --rounds takes 1 to 3\n");
        return 1;
      }
      options.rounds = static_cast<int>(number);
    } else if (arg == "--round-limit") {
      if (!value(number) || number <= 0) return 1;
      options.roundLimit = number;
    } else {
      std::fprintf(stderr, "dinosim: unknown argument '%s'\n%s", arg.c_str(), kHelp);
      return 1;
    }
  }
  dino::MatchSim sim(options);
  dino::MatchSimResult result = sim.Run([](const dino::RoundReport& round) {
    std::printf("%s\n", dino::MatchSim::RoundLine(round).c_str());
    std::fflush(stdout);
  });
  std::printf("%s\n", dino::MatchSim::SummaryLine(result).c_str());
  if (bench) {
    std::printf("peak resident memory: %.1f MB (goal 64 or less)\n", result.peakResidentMB);
    const double ratio = result.cpuSeconds > 0 ? result.gameSeconds / result.cpuSeconds : 0;
    std::printf("game seconds per CPU second: %.0f (goal 500 or more)\n", ratio);
  }
  const bool wholeMatch = options.rounds >= 3;
  if (!result.ok()) return 2;
  if (wholeMatch && !(result.resultShown && result.handedBack)) return 2;
  return 0;
}
