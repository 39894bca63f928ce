// Each shipped world, played headless by the simulator's scripted player: its tutorial scene
// loads cleanly, and its match goes through three decided rounds to the result panel and back
// to the title. One row a world.
#include <gtest/gtest.h>

#include <string>

#include "content/ShippedWorld.h"
#include "platform/assets/SceneManager.h"
#include "tools/dinosim/MatchSim.h"

namespace dino::test {
namespace {

class EveryWorldPlaysTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryWorldPlaysTest, TutorialLoadsAndTheMatchReachesTheResultPanelAndTheTitle) {
  const std::string world = GetParam();
  {
    ShippedWorld tutorial;
    tutorial.GetSystem<RenderSystem>()->SetDrawing(false);
    auto op = tutorial.Scenes().LoadSceneAsync(world + "teach");
    tutorial.StepSeconds(3);
    ASSERT_TRUE(op->error.empty()) << op->error;
    EXPECT_EQ(tutorial.ActiveScene().name, world + "teach");
    for (const std::string& line : tutorial.LinesOf(LogType::Error)) ADD_FAILURE() << line;
  }
  MatchSimOptions options;
  options.seed = 1;
  options.scene = world;
  options.resourceRoots = ShippedWorldOptions().resourceRoots;
  options.sceneFolder = ShippedWorldOptions().sceneFolder;
  const MatchSimResult result = MatchSim(options).Run();
  ASSERT_TRUE(result.ok()) << result.stuck;
  EXPECT_EQ(result.rounds.size(), 3u);
  EXPECT_TRUE(result.resultShown);
  EXPECT_GE(result.stars, 0);
  EXPECT_TRUE(result.handedBack);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryWorldPlaysTest,
                         ::testing::Values("icemountaintheme", "boattheme", "springtheme",
                                           "indiantheme", "spacetheme", "seabedtheme"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace dino::test
