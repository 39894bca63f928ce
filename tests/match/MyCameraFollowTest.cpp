/*
 * Drives a camera component through glides, car following, shakes and instance lookup in a small
 * gravity-free world. The fixture hands it a cars root; a test puts cars under that root, raises
 * isReGetMember and steps a frame, after which members and followOffset hold the new reading. The
 * offset comes from where the camera stands at that reading, so the camera has to be placed before
 * the flag is raised.
 */
#include <gtest/gtest.h>

#include "match/MyCameraFollow.h"
#include "physics/PhysicsKit.h"
#include "support/TestCars.h"

namespace dino::test {
namespace {

class MyCameraFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics(world).SetGravity({0, 0});
    carsRoot = world.CreateGameObject("Cars");
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<MyCameraFollow>();
    camera->cars = carsRoot;
  }
  glm::vec3 Cam() const { return camera->transform().position(); }
  void PlaceCamera(float x, float y) { camera->transform().SetPosition({x, y, -10}); }
  // Arrives at an arena at once: the camera is already within the glide's reach.
  void ArriveAt(float x) {
    // Standing on the target already lets the glide finish within the one frame stepped, which
    // leaves x as the centre of the follow band.
    PlaceCamera(x, 0);
    camera->MoveTo(x, 0, nullptr);
    world.StepFrames(1);
  }
  TestWorld world;
  GameObject* carsRoot = nullptr;
  MyCameraFollow* camera = nullptr;
};

TEST_F(MyCameraFollowTest, AGlideEndsExactlyOnTheTargetAndCallsBackOnce) {
  EXPECT_EQ(MyCameraFollow::Instance(), camera);
  int arrived = 0;
  // The exact compare at the end holds only if the last step sets the target itself; stopping
  // merely close to 40.03 would fail.
  camera->MoveTo(40.03f, 1.27f, [&] { ++arrived; });
  world.StepSeconds(1);
  EXPECT_TRUE(camera->isMovingTo);
  EXPECT_GT(Cam().x, 10.0f) << "under way";
  EXPECT_EQ(arrived, 0);
  world.StepSeconds(10);
  EXPECT_FALSE(camera->isMovingTo);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(Cam(), glm::vec3(40.03f, 1.27f, -10.0f));
  world.StepSeconds(1);
  EXPECT_EQ(arrived, 1);
}

TEST_F(MyCameraFollowTest, FollowsTheCarsInsideTheBandAroundTheArena) {
  // The goal is the desired x held within 16 of the arena: 60 gives 40 + 16 = 56, 20 gives 40 - 16
  // = 24, while 45 and -35 already lie inside.
  struct Case {
    float arena, desired, goal;
  } cases[] = {{40, 60, 56}, {40, 20, 24}, {40, 45, 45}, {-40, -35, -35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.arena) + " / " + std::to_string(c.desired));
    ArriveAt(c.arena);
    CarClass* car = MakeTestCar(world, "Player", {c.arena, 0}, carsRoot);
    camera->isReGetMember = true;
    world.StepFrames(1);
    ASSERT_EQ(camera->members.size(), 1u);
    EXPECT_FLOAT_EQ(camera->followOffset, 0.0f);
    car->transform().SetPosition({c.desired, 0, 0});
    float before = Cam().x;
    world.StepFrames(1);
    EXPECT_EQ(Cam().x > before, c.goal > before) << "moves toward the goal";
    world.StepSeconds(30);
    EXPECT_NEAR(Cam().x, c.goal, 0.05f);
    EXPECT_FLOAT_EQ(Cam().y, 0.0f);
    // The cars root is shared by the cases, so a car left behind would make the next re-read find
    // two members.
    world.DestroyImmediate(&car->gameObject());
  }
}

TEST_F(MyCameraFollowTest, KeepsTheOffsetOfTheLastReReadAndSkipsHiddenCars) {
  ArriveAt(0);
  CarClass* left = MakeTestCar(world, "Player", {-4, 0}, carsRoot);
  CarClass* right = MakeTestCar(world, "Enemy", {2, 0}, carsRoot);
  CarClass* hidden = MakeTestCar(world, "Hidden", {-12, 0}, carsRoot);
  hidden->gameObject().SetActive(false);
  PlaceCamera(2, 0);  // 3 right of the midpoint -1
  camera->isReGetMember = true;
  world.StepFrames(1);
  EXPECT_EQ(camera->members.size(), 2u);
  EXPECT_FLOAT_EQ(camera->followOffset, 3.0f);
  left->transform().SetPosition({6, 0, 0});
  right->transform().SetPosition({2, 0, 0});  // the order of the two swaps
  world.StepSeconds(30);
  // The midpoint of 6 and 2 is 4, and the kept offset of 3 makes 7, well inside the band around
  // arena 0.
  EXPECT_NEAR(Cam().x, 7.0f, 0.05f);

  // Only hidden cars: nothing is followed.
  left->gameObject().SetActive(false);
  right->gameObject().SetActive(false);
  camera->isReGetMember = true;
  world.StepFrames(1);
  EXPECT_TRUE(camera->members.empty());
  PlaceCamera(-3, 0);
  world.StepSeconds(2);
  EXPECT_FLOAT_EQ(Cam().x, -3.0f);
}

TEST_F(MyCameraFollowTest, OverlappingShakesComeBackToTheFirstY) {
  camera->shakeForce = 0.3f;
  PlaceCamera(5, 2);
  camera->Shake();
  world.StepSeconds(0.3);
  EXPECT_NE(Cam().y, 2.0f);
  // The second shake runs from 0.3 s to 1.1 s, so it is still on at 0.8 s and over at 1.3 s.
  // Ending on 2 requires the resting y of the first shake to be kept, not read again here.
  camera->Shake();  // starts again from a shaken y
  world.StepSeconds(0.5);
  EXPECT_TRUE(camera->IsShaking()) << "the second shake runs its own 0.8 s";
  world.StepSeconds(0.5);
  EXPECT_FALSE(camera->IsShaking());
  EXPECT_FLOAT_EQ(Cam().y, 2.0f);
  EXPECT_FLOAT_EQ(Cam().z, -10.0f);
}

TEST_F(MyCameraFollowTest, OneInstancePerSceneAndCallersAreToldWhenItIsMissing) {
  GameObject* stray = world.CreateGameObject("Stray");
  stray->AddComponent<MyCameraFollow>();
  EXPECT_EQ(MyCameraFollow::Instance(), camera);
  world.Destroy(stray);
  world.StepFrames(1);
  EXPECT_EQ(MyCameraFollow::Instance(), camera) << "a stray one going leaves the instance";
  world.Destroy(&camera->gameObject());
  world.StepFrames(1);
  EXPECT_EQ(MyCameraFollow::Instance(), nullptr);
  // Require hands back null as well, but logs one error carrying the caller's name.
  EXPECT_EQ(MyCameraFollow::Require("ReleaseCar"), nullptr);
  EXPECT_EQ(world.CountLines(LogType::Error, "ReleaseCar: no MyCameraFollow"), 1);
}

}  // namespace
}  // namespace dino::test
