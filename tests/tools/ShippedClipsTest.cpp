// Checks the clips the build made from assets/audio against the sound conventions.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/assets/BundleArchive.h"
#include "platform/assets/BundleName.h"
#include "tools/ClipNameScan.h"
#include "tools/audiosynth/AudioSynth.h"

namespace dino {
namespace {

namespace fs = std::filesystem;

// Reads only the .json files directly in assets/audio, not in its subfolders. A file that fails to
// parse fails the calling test, but the recipes of the others are still returned. EXPECT is used
// because ASSERT cannot return from a function that has a result.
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

// Goes through ShippedRecipes, so a parse failure also shows up in the tests that only need names.
// Recipes that share a name count once.
std::set<std::string> RecipeNames() {
  std::set<std::string> names;
  for (const auto& clip : ShippedRecipes()) names.insert(clip.name);
  return names;
}

// This fixed list does not depend on the scanner, so these names stay checked even if the scan
// stops finding them.
TEST(ShippedClipsTest, EveryClipTheGameNamesHasARecipe) {
  const auto names = RecipeNames();
  for (const char* name :
       {"plimvane_idea", "plimvane_aha", "plimvane_water", "plimvane_new_brand", "plimvane_end",
        "animate", "button_press", "press", "bgm_logo", "bgm_level_1", "bgm_level_2", "victory",
        "lose", "star", "transmit_out", "transmit_in", "car_crash_soft_1", "car_crash_soft_2", "car_crash_soft_3",
        "car_crash_soft_4", "car_crash_soft_5", "car_crash_soft_6", "car_crash_1",
        "car_crash_2", "car_crash_3", "car_crash_4", "cartoon_brake_1", "classic_jump_1", "coin",
        "yeah", "aha_1"}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
}

// Every clip name found in the game's sources, templates and scenes has a recipe.
TEST(ShippedClipsTest, EveryClipNamedInCodeTemplatesAndScenesHasARecipe) {
  const auto recipes = RecipeNames();
  const fs::path source = DINO_SOURCE_DIR;
  std::set<std::string> used;
  // Folders are relative to the source root. A new folder that plays clips must be added here, or
  // its names go unchecked.
  for (const char* folder : {"core", "match", "objects", "arenas", "frontend", "assets/Resources", "assets/Scenes"}) {
    auto found = test::ClipNamesBelow(source / folder);
    used.insert(found.begin(), found.end());
  }
  for (const auto& name : used) EXPECT_TRUE(recipes.count(name)) << "no recipe makes \"" << name << "\"";
}

// The scanner itself, on the ways the game's code and data name clips.
TEST(ShippedClipsTest, ClipNameScanFindsNamesPassedDirectlyThroughConstantsAndHelpers) {
  // The scanner reads this as plain text and it is never compiled, so the names in it need no
  // declarations.
  const char* source = R"cpp(
    namespace {
    const std::vector<std::string> kBrakeClips = {"brake_1", "brake_2"};
    std::vector<std::string> Numbered(const std::string& prefix, int count);
    const std::vector<std::string>& Soft() { static const auto names = Numbered("soft_", 3); return names; }
    const char* Landing(CarType t) { return t == CarType::tric ? "fall_light" : "fall_metal"; }
    void PlaySet(const std::vector<std::string>& set) { if (auto* a = App::GetAudio()) a->PlayRandom(set, false); }
    bool Busy() { return IsRoutineRunning("RoutineName"); }
    }
    void Car::Sound() {
      audio->PlaySound("end_alarm", false, 1, 1, {}, false);  // "in_a_comment" is not a call
      audio->PlayRandom({"aha_1", "aha_2"}, false);
      audio->PlayRandom(kBrakeClips, false);
      audio->PlaySound(Landing(carType), false, 1, 1, {}, false);
      PlaySet(Soft());
      skeleton->SetAnimation(0, "chelihuxi", true);
      std::string pick;
      pick = "assigned_elsewhere";
      audio->PlayRandom(Busy() ? kBrakeClips : kBrakeClips, false);
      Log::Warning("no clip: a message");
      /* audio->PlaySound("commented_out"); */
    }
  )cpp";
  // Soft() leads to Numbered("soft_", 3), which gives soft_1 to soft_3, and both branches of
  // Landing count. The routine name inside Busy(), the animation, the assigned string, the log
  // message and the commented-out call must all stay out.
  const std::set<std::string> expected = {"end_alarm", "aha_1",  "aha_2",      "brake_1",    "brake_2",
                                          "soft_1",    "soft_2", "soft_3", "fall_light", "fall_metal"};
  EXPECT_EQ(test::ClipNamesInSource(source), expected);

  const char* data = R"json(
    // a car template and a sound trigger
    {"components": [
      {"type": "CarClass", "mCarAudioStruct": {"start": "engine_start", "idle": "", "drive": "engine_drive"}},
      {"type": "AudioSource", "clip": "Audios/coin"},
      {"type": "SoundTrigger", "soundNames": ["bonk_1", "bonk_2"], "name": "not_a_clip"}]}
  )json";
  std::string error;
  EXPECT_EQ(test::ClipNamesInJson(data, &error),
            (std::set<std::string>{"engine_start", "engine_drive", "coin", "bonk_1", "bonk_2"}));
  EXPECT_EQ(error, "");
  // The error text was still clear after the good input, so anything in it now comes from this
  // call.
  test::ClipNamesInJson("{ broken", &error);
  EXPECT_NE(error, "");
}

TEST(ShippedClipsTest, GeneratedClipsAreSoftShortAndBundled) {
  // Jingles, the brand fanfare, the logo animation and the creak of a road that lasts while
  // cars stand on it may run past the 1 s of an effect.
  const std::set<std::string> longer = {"animate", "victory", "lose", "plimvane_new_brand",
                                        "plimvane_end", "break_road"};
  const auto recipes = ShippedRecipes();
  // Without this the loop would pass with nothing checked.
  ASSERT_FALSE(recipes.empty());
  for (const auto& recipe : recipes) {
    SCOPED_TRACE(recipe.name);
    const fs::path path =
        fs::path(DINO_DATA_DIR) / "Resources" / recipe.folder / (recipe.name + ".wav");
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // ASSERT ends the whole test here, because everything below reads the spec and the buffer that
    // SDL fills in.
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length), nullptr) << path;
    EXPECT_EQ(spec.freq, 44100);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    // SDL gives the length in bytes, so the end is found on the byte pointer before the cast.
    // Copying the samples lets the buffer be freed at once, before a later ASSERT can leave the
    // test.
    const std::vector<int16_t> samples(reinterpret_cast<int16_t*>(buffer),
                                       reinterpret_cast<int16_t*>(buffer + length));
    SDL_FreeWAV(buffer);
    ASSERT_FALSE(samples.empty());

    int peak = 0;
    // Widening to int first keeps the magnitude of -32768, which does not fit in 16 bits.
    for (int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
    // The limit is 3 dB below full scale with 0.01 dB for rounding, a peak of about 23220 out of
    // 32768. Silence gives minus infinity and would pass, hence the next check.
    EXPECT_LE(20 * std::log10(peak / 32768.0), -3.0 + 0.01);
    EXPECT_GT(peak, 0);
    // Samples of the channels are interleaved, so 88200 of them in stereo at 44100 Hz are one
    // second.
    const double seconds = static_cast<double>(samples.size()) / spec.channels / spec.freq;
    if (recipe.loop) {
      // Music loops run several bars; engine hums loop a second or so.
      EXPECT_GE(seconds, recipe.name.rfind("bgm_", 0) == 0 ? 8.0 : 0.5);
      EXPECT_LE(seconds, 16.0);
      // The largest jump between neighbouring samples of one channel is the yardstick for the loop
      // seam. Going back by the channel count keeps left from being compared with right.
      int maxStep = 0;
      for (size_t i = spec.channels; i < samples.size(); ++i) {
        maxStep = std::max(maxStep, std::abs(samples[i] - samples[i - spec.channels]));
      }
      // When the clip repeats, its first sample follows its last. A jump there larger than any
      // inside the clip would be heard as a click. In stereo, channel 0 compares the first sample
      // with the second to last.
      for (int c = 0; c < spec.channels; ++c) {
        EXPECT_LE(std::abs(samples[c] - samples[samples.size() - spec.channels + c]), maxStep);
      }
    } else if (!longer.count(recipe.name)) {
      EXPECT_LT(seconds, 1.0);
    } else {
      EXPECT_LT(seconds, 4.0);
    }

    // A resource-folder clip named like a scene leaves the bundle file to the scene.
    if (recipe.folder == "Audios" && fs::exists(fs::path(DINO_ASSET_DIR) / "Scenes" / (recipe.name + ".json"))) continue;
    const fs::path bundlePath = fs::path(DINO_DATA_DIR) / "Bundles" /
                                (BundleNameOf(recipe.name) + std::string(BundleArchive::kFileExtension));
    auto bundle = BundleArchive::FromFile(bundlePath);
    // The bundle is dereferenced next, so a missing one has to end the test.
    ASSERT_NE(bundle, nullptr);
    EXPECT_NE(bundle->FindAsset(recipe.name, "clip"), nullptr);
  }
}

}  // namespace
}  // namespace dino
