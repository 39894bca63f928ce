#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "frontend/SceneAnalytics.h"
#include "platform/assets/SceneManager.h"
#include "platform/services/PlatformServices.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

std::vector<std::string> Events(World& world) {
  std::vector<std::string> out;
  std::ifstream in(world.GetSystem<PlatformServices>()->Events().FilePath());
  for (std::string line; std::getline(in, line);) {
    auto at = line.find("\"event\":");
    auto open = line.find('"', at + 8);
    out.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
  }
  return out;
}

TEST(SceneAnalyticsTest, EnterOnEnableAndExitWithItsOwnScene) {
  TestWorld world;
  world.Scenes().RegisterScene("title", R"([{"name": "Counter", "components": [{"type": "SceneAnalytics"}]}])", "t");
  world.Scenes().RegisterScene("choosecar", R"([{"name": "Other"}])", "c");
  world.Scenes().LoadScene("title");
  world.StepFrames(2);
  EXPECT_EQ(Events(world), (std::vector<std::string>{"Enter_title"}));
  world.Scenes().LoadScene("choosecar");
  world.StepFrames(2);
  EXPECT_EQ(Events(world), (std::vector<std::string>{"Enter_title", "Exit_title"}))
      << "the scene it belonged to, not the one switched to";
}

TEST(SceneAnalyticsTest, EveryEnableCountsAgain) {
  TestWorld world;
  GameObject* o = world.CreateGameObject("Counter");
  auto* counter = o->AddComponent<SceneAnalytics>();
  counter->SetEnabled(false);
  counter->SetEnabled(true);
  EXPECT_EQ(Events(world).size(), 2u);
}

TEST(SceneAnalyticsTest, AFailingClientCostsOneLogLinePerEvent) {
  TestWorld world;
  world.GetSystem<PlatformServices>()->Events().SetClock([]() -> double { throw std::runtime_error("offline"); });
  GameObject* o = world.CreateGameObject("Counter");
  o->AddComponent<SceneAnalytics>();
  world.Destroy(o);
  world.StepFrames(1);
  EXPECT_EQ(world.CountLines(LogType::Warning, "Analytics : offline"), 2);
}

}  // namespace
}  // namespace dino::test
