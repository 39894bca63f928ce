#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

namespace dino {

namespace {
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

std::string CommandLineHelp() {
  return "usage: dinobump [options]\n"
         "  --headless        no window and no audio device; fixed frame length\n"
         "  --frames N        run N frames, then exit\n"
         "  --seed N          seed of the random generator (reproducible runs)\n"
         "  --screenshot FILE write the last frame as PNG\n"
         "  --help            this text\n";
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string* error) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        *error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--help" || arg == "-h") {
      cl.help = true;
    } else if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, cl.frames) || cl.frames < 0) {
        *error = "--frames takes a whole number of 0 or more";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, cl.seed)) {
        *error = "--seed takes a whole number";
        return std::nullopt;
      }
    } else if (arg == "--screenshot") {
      if (!value(v)) return std::nullopt;
      cl.screenshot = std::string(v);
    } else {
      *error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  return cl;
}

}  // namespace dino
