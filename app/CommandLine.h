#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace dino {

class World;

struct CommandLine {
  bool help = false;
  bool headless = false;
  bool listScenes = false;
  long frames = -1;  // -1: until quit
  uint64_t seed = 1;
  std::string screenshot;
  std::string scene;      // start here instead of the build list's start scene
  std::string store;      // target store the game poses as (read by the game)
  std::string assetMode;  // where scenes and templates come from (read by the game)
  std::string language;   // language override, as SystemLanguageName spells it
  std::string dataDir;    // packaged data folder override
};

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string* error);
std::string CommandLineHelp();
// Hands the device overrides (language, data folder) to the world's platform services.
void ApplyCommandLine(const CommandLine& commandLine, World& world);

}  // namespace dino
