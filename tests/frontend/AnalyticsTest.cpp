/*
 * Checks the Enter and Exit events a SceneAnalytics component sends over its life, read back
 * through AnalyticsEvents or, when sending fails, from the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "frontend/SceneAnalytics.h"
#include "platform/assets/SceneManager.h"
#include "platform/services/PlatformServices.h"
#include "support/AnalyticsEvents.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

TEST(SceneAnalyticsTest, EnterOnEnableAndExitWithItsOwnScene) {
  TestWorld world;
  world.Scenes().RegisterScene("title", R"([{"name": "Counter", "components": [{"type": "SceneAnalytics"}]}])", "t");
  world.Scenes().RegisterScene("choosecar", R"([{"name": "Other"}])", "c");
  // The component exists only in this first scene, so the later switch removes it and brings out
  // its Exit event.
  world.Scenes().LoadScene("title");
  world.StepFrames(2);
  EXPECT_EQ(AnalyticsEvents(world), (std::vector<std::string>{"Enter_title"}));
  world.Scenes().LoadScene("choosecar");
  world.StepFrames(2);
  EXPECT_EQ(AnalyticsEvents(world), (std::vector<std::string>{"Enter_title", "Exit_title"}))
      << "the scene it belonged to, not the one switched to";
}

TEST(SceneAnalyticsTest, EveryEnableCountsAgain) {
  TestWorld world;
  GameObject* o = world.CreateGameObject("Counter");
  auto* counter = o->AddComponent<SceneAnalytics>();
  // Adding the component already sent one Enter and enabling it again sends the second. Switching
  // it off adds nothing, or the count would be three.
  counter->SetEnabled(false);
  counter->SetEnabled(true);
  EXPECT_EQ(AnalyticsEvents(world).size(), 2u);
}

TEST(SceneAnalyticsTest, AFailingClientCostsOneLogLinePerEvent) {
  TestWorld world;
  // The exception thrown by the clock must stay inside the component. Adding and destroying it
  // give one event each, hence two warnings.
  world.GetSystem<PlatformServices>()->Events().SetClock([]() -> double { throw std::runtime_error("offline"); });
  GameObject* o = world.CreateGameObject("Counter");
  o->AddComponent<SceneAnalytics>();
  world.Destroy(o);
  world.StepFrames(1);
  EXPECT_EQ(world.CountLines(LogType::Warning, "Analytics : offline"), 2);
}

}  // namespace
}  // namespace dino::test
