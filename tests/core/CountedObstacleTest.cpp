#include <gtest/gtest.h>

#include "core/App.h"
#include "core/CountedObstacle.h"
#include "core/MgrData.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class CountedObstacleTest : public ::testing::Test {
 protected:
  void SetUp() override { data = App::GetData(); }
  GameObject* Obstacle(const std::string& name) {
    GameObject* o = world.CreateGameObject(name);
    o->tag = "Obstacle";
    return o;
  }
  TestWorld world;
  MgrData* data = nullptr;
};

TEST_F(CountedObstacleTest, EachCountedObstacleLowersTheCountOnce) {
  GameObject* stone = Obstacle("Stone");
  GameObject* log = Obstacle("Log");
  CountedObstacle* mark = CountedObstacle::Count(stone);
  EXPECT_EQ(CountedObstacle::Count(stone), mark) << "counting twice is one count";
  CountedObstacle::Count(log);
  EXPECT_EQ(data->obstacleNum, 2);
  // Two removal paths reach the same stone (two of its colliders, border and its own check).
  CountedObstacle::Remove(stone);
  CountedObstacle::Remove(stone);
  EXPECT_EQ(data->obstacleNum, 1);
  EXPECT_TRUE(stone->IsDestroying());
  world.StepFrames(1);
  // The round starts over at 0; a left-over of the old round never makes it negative.
  data->obstacleNum = 0;
  CountedObstacle::Remove(log);
  EXPECT_EQ(data->obstacleNum, 0);
}

TEST_F(CountedObstacleTest, UncountedObstaclesGoWithoutACountAndPartsTakeTheirObstacle) {
  GameObject* ball = Obstacle("CannonBall");  // fired without counting
  GameObject* cart = Obstacle("Cart");
  GameObject* wheel = world.CreateGameObject("Wheel", &cart->transform());
  CountedObstacle::Count(cart);
  CountedObstacle::Remove(ball);
  EXPECT_EQ(data->obstacleNum, 1);
  EXPECT_TRUE(ball->IsDestroying());
  CountedObstacle::Remove(wheel);
  EXPECT_EQ(data->obstacleNum, 0);
  EXPECT_TRUE(cart->IsDestroying()) << "the whole obstacle goes";
  CountedObstacle::Remove(nullptr);
}

}  // namespace
}  // namespace dino::test
