// dino_audiosynth <recipe folder> <Resources output folder>
// Renders every clip of every recipe file into <output>/<folder>/<name>.wav and removes
// .wav files there that no recipe makes any more.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/audiosynth/AudioSynth.h"

namespace fs = std::filesystem;

// Works in two passes: every recipe is parsed and checked for name clashes before the first clip
// is rendered, so a bad recipe returns 1 with the output folders untouched. Exit code 2 is kept
// for a wrong argument count.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <recipe folder> <Resources output folder>\n", argv[0]);
    return 2;
  }
  const fs::path recipeDir = argv[1];
  const fs::path outDir = argv[2];

  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_directory(recipeDir, ec)) {
    for (const auto& entry : fs::directory_iterator(recipeDir)) {
      if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
  }
  // Directory iteration has no fixed order; sorting makes it repeatable which recipe counts as the
  // first owner of a clip name.
  std::sort(files.begin(), files.end());

  std::map<std::string, std::string> owner;  // clip name -> recipe file
  std::vector<dino::ClipRecipe> clips;
  for (const auto& file : files) {
    std::string error;
    auto parsed = dino::AudioSynth::ParseFile(file, error);
    if (!parsed) {
      std::fprintf(stderr, "audiosynth: %s\n", error.c_str());
      return 1;
    }
    for (auto& clip : *parsed) {
      // The key is the clip name without its folder, so "coin" in Audios and "coin" in
      // BundleAudios clash too. A failed emplace keeps the first entry, so it->second is the
      // earlier recipe file.
      const auto [it, fresh] = owner.emplace(clip.name, clip.sourceFile);
      if (!fresh) {
        std::fprintf(stderr, "audiosynth: clip \"%s\" is made by both %s and %s\n",
                     clip.name.c_str(), it->second.c_str(), clip.sourceFile.c_str());
        return 1;
      }
      clips.push_back(std::move(clip));
    }
  }

  std::set<fs::path> written;
  for (const auto& recipe : clips) {
    const auto clip = dino::AudioSynth::Render(recipe);
    const fs::path path = outDir / clip.folder / (clip.name + ".wav");
    if (!dino::AudioSynth::WriteWav(path, clip)) return 1;
    written.insert(path);
  }
  for (const char* folder : {"Audios", "BundleAudios"}) {
    if (!fs::is_directory(outDir / folder, ec)) continue;
    for (const auto& entry : fs::directory_iterator(outDir / folder)) {
      // Entries are spelled outDir / folder / file name, just like the paths put into written, so
      // the lookup matches without normalising either side.
      if (entry.path().extension() == ".wav" && !written.count(entry.path())) fs::remove(entry.path(), ec);
    }
  }
  std::printf("audiosynth: %zu clips from %zu recipe files\n", clips.size(), files.size());
  return 0;
}
