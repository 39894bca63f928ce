// Every shipped scene and template loads, and every clip the game names has a recipe.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "app/SceneList.h"
#include "core/MgrScene.h"
#include "platform/assets/SceneManager.h"
#include "platform/data/Prefab.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIRoot.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

namespace fs = std::filesystem;

// Both Resources folders are roots because templates lie under the asset folder and the clips
// under the data folder; the tests below look for their files in the same two places.
WorldOptions ShippedOptions() {
  auto o = TestWorld::DefaultOptions();
  o.resourceRoots = {std::string(DINO_ASSET_DIR) + "/Resources", std::string(DINO_DATA_DIR) + "/Resources"};
  o.sceneFolder = std::string(DINO_ASSET_DIR) + "/Scenes";
  return o;
}

// The size test must come first: for a string shorter than the tail the unsigned subtraction would
// wrap round, and compare would throw for a start past the end.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ShippedContentTest, EveryTemplateLoads) {
  TestWorld world(ShippedOptions());
  fs::path root = fs::path(DINO_ASSET_DIR) / "Resources";
  int checked = 0;
  for (auto& entry : fs::recursive_directory_iterator(root)) {
    std::string file = entry.path().string();
    if (!entry.is_regular_file() || !EndsWith(file, ".json")) continue;
    // Texts, sidecars and animation files are not templates.
    if (EndsWith(file, ".meta.json") || EndsWith(file, ".anim.json") || EndsWith(file, ".skel.json")) continue;
    std::string relative = fs::relative(entry.path(), root).string();
    // With a start position of 0, rfind matches only at the very beginning, so a "Jsons" folder
    // deeper in the tree is still checked.
    if (relative.rfind("Jsons/", 0) == 0) continue;
    // The 5 is the length of ".json": "Pages/Menu.json" is loaded as "Pages/Menu", relative to the
    // resource root.
    std::string path = relative.substr(0, relative.size() - 5);
    SCOPED_TRACE(path);
    // Clearing first makes Lines()[0] in the failure message belong to this template rather than
    // to one loaded before it.
    world.ClearLines();
    EXPECT_NE(world.Assets().Load<Prefab>(path), nullptr) << (world.Lines().empty() ? "" : world.Lines()[0].text);
    ++checked;
  }
  // Without this, a folder that holds no templates would pass.
  EXPECT_GT(checked, 0);
}

TEST(ShippedContentTest, EverySceneLoads) {
  TestWorld world(ShippedOptions());
  fs::path folder = fs::path(DINO_ASSET_DIR) / "Scenes";
  // directory_iterator throws on a missing folder, so the test leaves before reaching it.
  if (!fs::exists(folder)) GTEST_SKIP() << "no scenes shipped yet";
  for (auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    world.ClearLines();
    auto op = world.Scenes().LoadSceneAsync(name);
    world.StepFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->error.empty()) << op->error;
    // One world loads the scenes one after another, so a manager left over from the scene before
    // would be counted here too.
    EXPECT_EQ(world.FindObjectsOfType<MgrScene>().size(), 1u) << "every scene holds one MgrScene";
    EXPECT_EQ(world.FindObjectsOfType<UIRoot>().size(), 1u) << "every scene holds one UI root";
  }
}

// The game starts in a scene of the build list that exists and shows more than an empty
// screen: an empty or black start is what a missing picture or camera looks like.
TEST(ShippedContentTest, TheStartSceneExistsAndDrawsItsPictures) {
  std::string error;
  auto list = SceneList::Load(SceneList::DefaultFile(), SceneList::DefaultFolder(), &error);
  ASSERT_TRUE(list) << error;
  auto start = list->StartScene("", &error);
  ASSERT_TRUE(start) << error;

  TestWorld world(ShippedOptions());
  auto op = world.Scenes().LoadSceneAsync(*start);
  world.StepFrames(2);
  ASSERT_TRUE(op->isDone);
  ASSERT_TRUE(op->error.empty()) << op->error;
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
  EXPECT_EQ(world.CountLines(LogType::Warning), 0);
  RenderDevice* device = world.GetSystem<RenderSystem>()->Device();
  ASSERT_NE(device, nullptr);
  glm::ivec2 size = device->OutputSize();
  std::set<std::tuple<int, int, int>> colours;
  // Samples the centres of a 16 by 9 grid: at 1280 x 720, x runs from 40 to 1240 and y from 40 to
  // 680 in steps of 80. A pixel that can't be read is left out, and the set keeps each colour
  // once, so a plain screen yields just one.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 16; ++x)
      if (auto c = device->ReadPixel(size.x * (2 * x + 1) / 32, size.y * (2 * y + 1) / 18))
        colours.insert({c->r, c->g, c->b});
  EXPECT_GE(colours.size(), 4u) << "the start scene '" << *start << "' shows next to nothing";
}

// Clip names passed as literals to the audio manager's play calls in the game's code.
std::set<std::string> ClipNamesInCode() {
  // Group 2 is the clip name; one plain identifier may stand before it, so both PlaySound("coin")
  // and PlaySound(source, "coin") give "coin". The inner quotes are escaped because a bare quote
  // right after a closing bracket would end the raw string.
  static const std::regex call(
      R"((PlaySound|PlayOneShot|PlayMusic|PlayBundleSound|PlaySoundOn|IsPlaying|StopSound|ReleaseAfter)\(\s*(?:[A-Za-z_]\w*\s*,\s*)?\"([a-z0-9_]+)\")");
  std::set<std::string> names;
  for (const char* dir : {"core", "match", "objects", "arenas", "frontend"}) {
    fs::path folder = fs::path(DINO_SOURCE_DIR) / dir;
    if (!fs::exists(folder)) continue;
    for (auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      // The match iterator points into this string, so it needs a named variable that outlives the
      // loop. Holding the whole file at once also lets a call broken across lines match.
      std::string s = text.str();
      for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it) names.insert((*it)[2]);
    }
  }
  return names;
}

TEST(ShippedContentTest, EveryClipTheCodeNamesIsSynthesised) {
  fs::path data = fs::path(DINO_DATA_DIR) / "Resources";
  for (const std::string& name : ClipNamesInCode()) {
    SCOPED_TRACE(name);
    // The collected names don't record which call used them, so a file in either folder will do.
    bool found = fs::exists(data / "Audios" / (name + ".wav")) || fs::exists(data / "BundleAudios" / (name + ".wav"));
    EXPECT_TRUE(found) << "no recipe makes the clip '" << name << "'";
  }
  // The clips the start-up screens and buttons name.
  for (const char* name : {"plimvane_idea", "plimvane_aha", "plimvane_water", "plimvane_new_brand", "plimvane_end",
                           "animate", "button_press", "bgm_logo"})
    EXPECT_TRUE(fs::exists(data / "Audios" / (std::string(name) + ".wav"))) << name;
}

}  // namespace
}  // namespace dino::test
