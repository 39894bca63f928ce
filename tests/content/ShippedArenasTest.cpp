// What every shipped scene with arenas or bubbles must hold: match panels with both gates, a
// PropManager and two spawn records; a GlobalFuncManager wherever a driver may pop out; an
// "EdgeCollider" wherever a bubble emitter runs. And every clip the props, obstacles and the
// ice-mountain world play has its recipe.
#include <gtest/gtest.h>

#include <filesystem>

#include "arenas/MatchArena.h"
#include "arenas/TeachArena.h"
#include "core/GlobalFuncManager.h"
#include "objects/BubbleFactory.h"
#include "platform/assets/SceneManager.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

namespace fs = std::filesystem;

TEST(ShippedArenasTest, ArenaScenesHoldWhatTheirPanelsNeed) {
  auto o = TestWorld::DefaultOptions();
  o.sceneFolder = std::string(DINO_ASSET_DIR) + "/Scenes";
  fs::path folder = o.sceneFolder;
  if (!fs::exists(folder)) GTEST_SKIP() << "no scenes shipped yet";
  int arenas = 0;
  for (auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    TestWorld world(o);
    auto op = world.Scenes().LoadSceneAsync(name);
    world.StepFrames(1);
    ASSERT_TRUE(op->error.empty()) << op->error;
    const auto matches = world.FindObjectsOfType<MatchArena>(true);
    const auto tutorials = world.FindObjectsOfType<TeachArena>(true);
    for (MatchArena* m : matches)
      for (const std::string& problem : m->Problems()) ADD_FAILURE() << problem;
    if (!matches.empty() || !tutorials.empty())
      EXPECT_NE(world.FindObjectOfType<GlobalFuncManager>(true), nullptr) << "drivers pop out into it";
    if (!world.FindObjectsOfType<BubbleFactory>(true).empty())
      EXPECT_NE(world.Find("EdgeCollider"), nullptr) << "bubbles end at the play area's edge";
    arenas += static_cast<int>(matches.size() + tutorials.size());
  }
  EXPECT_GE(arenas, 4);
}

TEST(ShippedArenasTest, EveryClipOfThePropsObstaclesAndTheIceWorldIsSynthesised) {
  const fs::path data = fs::path(DINO_DATA_DIR) / "Resources" / "Audios";
  for (const char* name :
       {"bubbles_crush", "ice_cage", "ice_cage_break", "snow_ball_crash", "snow_ball_roll", "snow_ball_crush_1",
        "snow_ball_crush_2", "stone_drop_out", "stone_crush", "coin", "banknote1", "banknote2", "banknote3",
        "balloon_1", "balloon_2", "balloon_3", "balloon_4", "balloon_bomb", "snowball_crach1", "snowball_crach2",
        "snowball_crach3", "snowball_big_fall", "snowball_big_crach", "wood_crash", "wood_ball_crush", "end_alarm",
        "collide_wall_1", "collide_wall_2", "collide_wall_3", "collide_wall_4", "bgm_level_1&2",
        "level_2_background", "snowman_jump1", "snowman_jump2", "snowman_jump3", "snowman_jump4"})
    EXPECT_TRUE(fs::exists(data / (std::string(name) + ".wav"))) << name;
}

}  // namespace
}  // namespace dino::test
