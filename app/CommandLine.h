#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace dino {

struct CommandLine {
  bool help = false;
  bool headless = false;
  long frames = -1;  // -1: until quit
  uint64_t seed = 1;
  std::string screenshot;
};

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string* error);
std::string CommandLineHelp();

}  // namespace dino
