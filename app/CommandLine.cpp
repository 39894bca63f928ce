/*
 * Turns the program's arguments into a CommandLine and later applies the parts of it that concern
 * a world. Parsing checks each option as it meets it and stops at the first bad one, leaving the
 * reason in error. Store, asset mode and language stay text in between, and ApplyCommandLine looks
 * them up again with the functions that accepted them. Scene, frame count, seed and screenshot are
 * left to the caller.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

#include "core/App.h"
#include "core/GameEnums.h"
#include "platform/object/Log.h"
#include "platform/object/World.h"
#include "platform/services/PlatformServices.h"

namespace dino {

namespace {
// Succeeds only when the whole text is one number that fits T. from_chars stops at the first
// character it cannot use, so the end pointer check is what refuses "60x"; "60" gives 60, while ""
// and " 60" fail.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

std::string CommandLineHelp() {
  return "usage: dinobump [options]\n"
         "  --scene NAME      start in this scene instead of the build's start scene\n"
         "  --list-scenes     list the scenes (build list first, start scene marked) and exit\n"
         "  --headless        no window and no audio device; fixed frame length; without\n"
         "                    --frames it runs until the game quits\n"
         "  --frames N        run N frames, then exit\n"
         "  --seed N          seed of the random generator (reproducible runs)\n"
         "  --screenshot FILE write the last frame as PNG\n"
         "  --store NAME      pose as the build for this store\n"
         "  --asset-mode NAME where scenes and templates come from\n"
         "  --language NAME   language override (English, German, ChineseSimplified, ...)\n"
         "  --data DIR        packaged data folder (the bundles)\n"
         "  --help            this text\n";
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string* error) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the next argument and moves the loop's own i past it, so it is not read again as an
    // option. Its look is not checked: "--scene --headless" asks for a scene called "--headless".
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
      // Parsing goes on, so a bad option after --help still ends in an error.
      cl.help = true;
    } else if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--list-scenes") {
      cl.listScenes = true;
    } else if (arg == "--scene") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        *error = "--scene takes a scene name";
        return std::nullopt;
      }
      cl.scene = std::string(v);
    } else if (arg == "--frames") {
      if (!value(v)) return std::nullopt;
      // -1 stands for "no limit" in the struct, so a typed negative is refused; 0 is accepted and
      // runs no frame at all.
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
    } else if (arg == "--store" || arg == "--asset-mode" || arg == "--data") {
      if (!value(v)) return std::nullopt;
      std::string& field = arg == "--store" ? cl.store : arg == "--asset-mode" ? cl.assetMode : cl.dataDir;
      // Storing before the checks is harmless, since a refused name returns nullopt and drops the
      // whole cl.
      field = std::string(v);
      if (arg == "--store" && !EnumFromName<ExportType>(v)) {
        *error = "--store takes Google, Amazon, HuaWei or Apple";
        return std::nullopt;
      }
      if (arg == "--asset-mode" && !EnumFromName<AssetType>(v)) {
        *error = "--asset-mode takes Resource or Bundle";
        return std::nullopt;
      }
    } else if (arg == "--language") {
      if (!value(v)) return std::nullopt;
      if (!ParseSystemLanguage(v)) {
        *error = "--language does not know " + std::string(v);
        return std::nullopt;
      }
      cl.language = std::string(v);
    } else {
      *error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  return cl;
}

void ApplyCommandLine(const CommandLine& cl, World& world) {
  // Both run modes call this after RegisterPlatformTypes and before RegisterGameTypes. Without the
  // services nothing is applied, the store and asset mode included.
  auto* services = world.GetSystem<PlatformServices>();
  if (!services) {
    Log::Warning("command line: the world has no platform services");
    return;
  }
  // An empty string means the option was not given, and the setting is then left alone.
  if (!cl.language.empty()) services->App().SetLanguageOverride(ParseSystemLanguage(cl.language));
  if (!cl.dataDir.empty()) services->App().SetDataPath(cl.dataDir);
  // The app template's store and asset mode, overridden for testing.
  AppStatics& app = world.Statics<AppStatics>();
  if (!cl.store.empty()) app.exportOverride = EnumFromName<ExportType>(cl.store);
  if (!cl.assetMode.empty()) app.assetOverride = EnumFromName<AssetType>(cl.assetMode);
}

}  // namespace dino
