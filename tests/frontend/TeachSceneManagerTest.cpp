/*
 * Checks how the tutorial's manager sets up its arena panel, gives the camera a target and moves
 * on to the match. The fixture loads the shipped tutorial scene, and the tests then call
 * OnCarEvent by hand in place of a car leaving the arena. MenuRecorder steps the world and holds
 * the scene requests that followed, with their times.
 */
#include <gtest/gtest.h>

#include "frontend/MenuTestKit.h"
#include "frontend/TeachSceneManager.h"
#include "match/CarClass.h"
#include "platform/assets/SceneManager.h"

namespace dino::test {
namespace {

constexpr double kFrame = TestWorld::kFrame;

TEST(TeachSceneManagerTest, APanelObjectWithoutAnArenaPanelLogsAndStops) {
  TestWorld world;
  GameObject* panel = world.CreateGameObject("NotAnArena");
  auto* manager = world.CreateGameObject("Tutorial")->AddComponent<TeachSceneManager>();
  manager->mPanelBase = Ref<GameObject>(panel);
  manager->nextSceneName = "level_a";
  world.StepSeconds(1);
  EXPECT_TRUE(world.HasLine(LogType::Error, "no arena panel"));
  EXPECT_FALSE(manager->enabled());
  manager->OnCarEvent("Player");  // nothing set up, nothing to leave
  EXPECT_FALSE(world.ActiveScene().name == "level_a");
}

// The shipped ice-mountain tutorial.
class TeachSceneTest : public ::testing::Test {
 protected:
  TeachSceneTest() : world(ShippedMenuOptions()), rec(world) {
    world.Scenes().LoadScene("icemountainthemeteach");
    world.StepFrames(1);
    rec.Listen();
    // May be null when the scene has no manager, so each test asserts it before use.
    manager = world.FindObjectOfType<TeachSceneManager>();
  }
  TestWorld world;
  MenuRecorder rec;
  TeachSceneManager* manager = nullptr;
};

TEST_F(TeachSceneTest, TheCameraFollowsThePlayersCarOnceItsDriverIsSeated) {
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->arenaPanel);
  EXPECT_TRUE(manager->arenaPanel->isTeach);
  CameraFollow* camera = manager->mCamera.Get();
  ASSERT_NE(camera, nullptr);
  // The target comes with the seated driver (at once when the templates load at once).
  for (int i = 0; i < 60 * 10 && !camera->target; ++i) {
    // No car may count as ready while the camera has no target. The loop gives up after 600
    // frames, and the checks below then fail instead of hanging.
    EXPECT_EQ(manager->arenaPanel->readyCarCount, 0);
    rec.Step(kFrame);
  }
  EXPECT_EQ(manager->arenaPanel->readyCarCount, 1);
  ASSERT_TRUE(camera->target);
  EXPECT_EQ(camera->target->name, "Player");
  EXPECT_EQ(camera->target.Get(), &manager->arenaPanel->userCarClass->gameObject());
  EXPECT_EQ(world.FindObjectsOfType<CarClass>().size(), 2u) << "the player's car and the driverless car only";
}

TEST_F(TeachSceneTest, ThePlayersCarOutLoadsTheMatchAndOtherCarsDoNot) {
  ASSERT_NE(manager, nullptr);
  rec.Step(1);
  manager->OnCarEvent("PropCar");
  rec.Step(1);
  EXPECT_TRUE(rec.requests.empty());
  manager->OnCarEvent("Player");
  // The 0.4 s delay is measured from here; the second report must neither add a request nor move
  // the first.
  const double out = world.time().time;
  manager->OnCarEvent("Player");  // reported twice: the second request is refused
  rec.Step(1);
  ASSERT_EQ(rec.requests.size(), 1u);
  EXPECT_EQ(rec.requests[0].clip, "icemountaintheme");
  EXPECT_NEAR(rec.requests[0].time - out, 0.4, 1.5 * kFrame);
}

TEST_F(TeachSceneTest, AMissingMatchSceneSendsTheChildBackToTheTitle) {
  ASSERT_NE(manager, nullptr);
  // Replaced before the car leaves, since the name is needed only then.
  manager->nextSceneName = "notbuiltyet";
  rec.Step(1);
  manager->OnCarEvent("Player");
  rec.Step(0.5);
  EXPECT_TRUE(world.HasLine(LogType::Error, "notbuiltyet"));
  // The refused scene leaves no request, so the title is the only entry.
  ASSERT_EQ(rec.requests.size(), 1u);
  EXPECT_EQ(rec.requests[0].clip, "title");
}

}  // namespace
}  // namespace dino::test
