// Checks the clips the build made from assets/audio against the sound conventions.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/assets/BundleArchive.h"
#include "platform/assets/BundleName.h"
#include "tools/audiosynth/AudioSynth.h"

namespace dino {
namespace {

namespace fs = std::filesystem;

std::vector<ClipRecipe> ShippedRecipes() {
  std::vector<ClipRecipe> all;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(DINO_ASSET_DIR) / "audio")) {
    if (e.path().extension() == ".json") files.push_back(e.path());
  }
  for (const auto& file : files) {
    std::string error;
    auto clips = AudioSynth::ParseFile(file, error);
    EXPECT_TRUE(clips.has_value()) << error;
    if (clips) all.insert(all.end(), clips->begin(), clips->end());
  }
  return all;
}

TEST(ShippedClipsTest, EveryClipTheGameNamesHasARecipe) {
  std::set<std::string> names;
  for (const auto& clip : ShippedRecipes()) names.insert(clip.name);
  for (const char* name :
       {"plimvane_idea", "plimvane_aha", "plimvane_water", "plimvane_new_brand", "plimvane_end",
        "animate", "button_press", "press", "bgm_logo", "bgm_level_1", "bgm_level_2", "victory",
        "lose", "star", "transmit_out", "transmit_in", "car_crash_soft_1", "car_crash_soft_2", "car_crash_soft_3",
        "car_crash_soft_4", "car_crash_soft_5", "car_crash_soft_6", "car_crash_hard_1",
        "car_crash_hard_2", "car_crash_hard_3", "car_brake", "car_jump", "coin", "voice_yeah",
        "voice_aha"}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
}

TEST(ShippedClipsTest, GeneratedClipsAreSoftShortAndBundled) {
  // Jingles, the brand fanfare and the logo animation may run past the 1 s of an effect.
  const std::set<std::string> longer = {"animate", "victory", "lose", "plimvane_new_brand",
                                        "plimvane_end"};
  const auto recipes = ShippedRecipes();
  ASSERT_FALSE(recipes.empty());
  for (const auto& recipe : recipes) {
    SCOPED_TRACE(recipe.name);
    const fs::path path =
        fs::path(DINO_DATA_DIR) / "Resources" / recipe.folder / (recipe.name + ".wav");
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length), nullptr) << path;
    EXPECT_EQ(spec.freq, 44100);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    const std::vector<int16_t> samples(reinterpret_cast<int16_t*>(buffer),
                                       reinterpret_cast<int16_t*>(buffer + length));
    SDL_FreeWAV(buffer);
    ASSERT_FALSE(samples.empty());

    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
    EXPECT_LE(20 * std::log10(peak / 32768.0), -3.0 + 0.01);
    EXPECT_GT(peak, 0);
    const double seconds = static_cast<double>(samples.size()) / spec.channels / spec.freq;
    if (recipe.loop) {
      EXPECT_GE(seconds, 8.0);
      EXPECT_LE(seconds, 16.0);
      int maxStep = 0;
      for (size_t i = spec.channels; i < samples.size(); ++i) {
        maxStep = std::max(maxStep, std::abs(samples[i] - samples[i - spec.channels]));
      }
      for (int c = 0; c < spec.channels; ++c) {
        EXPECT_LE(std::abs(samples[c] - samples[samples.size() - spec.channels + c]), maxStep);
      }
    } else if (!longer.count(recipe.name)) {
      EXPECT_LT(seconds, 1.0);
    } else {
      EXPECT_LT(seconds, 4.0);
    }

    const fs::path bundlePath = fs::path(DINO_DATA_DIR) / "Bundles" /
                                (BundleNameOf(recipe.name) + std::string(BundleArchive::kFileExtension));
    auto bundle = BundleArchive::FromFile(bundlePath);
    ASSERT_NE(bundle, nullptr);
    EXPECT_NE(bundle->FindAsset(recipe.name, "clip"), nullptr);
  }
}

}  // namespace
}  // namespace dino
