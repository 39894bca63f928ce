/*
 * Checks that the camera follows its target inside bounds corrected for the screen shape, and
 * freely when the bounds are zero. Both tests build the camera through one helper, which sets the
 * bounds before activation, then let the follow factor reach 1 so that one frame puts the camera
 * exactly on its goal.
 */
#include <gtest/gtest.h>

#include "match/CameraFollow.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// The headless output is 16:9, the reference 4:3; with size 9 the bounds move by
// (16/9 - 4/3) * 9 = 4 units.
class CameraFollowTest : public ::testing::Test {
 protected:
  CameraFollow* MakeCamera(glm::vec2 maxXY, glm::vec2 minXY) {
    world.GetSystem<RenderSystem>()->SetDeviceAllowed(false);
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    // Activation is when the bounds get corrected. Filled in after that, they would stay as given
    // and useBounds would not reflect them.
    cam->SetActive(false);  // fields first, as a loaded camera has them
    cam->AddComponent<Camera>()->orthographicSize = 9;
    auto* follow = cam->AddComponent<CameraFollow>();
    follow->maxXAndY = maxXY;
    follow->minXAndY = minXY;
    cam->SetActive(true);
    // The target is made but not assigned, so a test can first see what the camera does without
    // one.
    target = world.CreateGameObject("Player");
    return follow;
  }
  TestWorld world;
  GameObject* target = nullptr;
};

TEST_F(CameraFollowTest, BoundsAreCorrectedForTheScreenAndClampTheFollow) {
  CameraFollow* follow = MakeCamera({10, 5}, {-10, -5});
  EXPECT_TRUE(follow->useBounds);
  EXPECT_NEAR(follow->maxXAndY.x, 6.0f, 1e-4);
  EXPECT_NEAR(follow->minXAndY.x, -6.0f, 1e-4);
  follow->target = target;
  world.StepSeconds(1.1);  // the factor has reached 1: the camera sits on its goal
  // The first target lies inside the bounds and is matched exactly. The others lie outside: x
  // stops at 10 - 4 = 6, while y stops at the uncorrected 5.
  struct Case {
    glm::vec2 at, camera;
  } cases[] = {{{3, 2}, {3, 2}}, {{20, 9}, {6, 5}}, {{-20, -9}, {-6, -5}}};
  for (const Case& c : cases) {
    target->transform().SetPosition({c.at.x, c.at.y, 0});
    world.StepFrames(1);
    glm::vec3 p = follow->transform().position();
    EXPECT_FLOAT_EQ(p.x, c.camera.x);
    EXPECT_FLOAT_EQ(p.y, c.camera.y);
    EXPECT_FLOAT_EQ(p.z, -10.0f) << "z never changes";
  }
}

TEST_F(CameraFollowTest, ZeroBoundsMeanUnboundedAndOffsetsAreAdded) {
  CameraFollow* follow = MakeCamera({0, 0}, {0, 0});
  EXPECT_FALSE(follow->useBounds);
  EXPECT_EQ(follow->maxXAndY, glm::vec2(0, 0)) << "no aspect correction without bounds";
  // Uses up the start phase while there is no target, so the single frame after the target is set
  // shows the full offset: 50 + 2 = 52 and 30 - 1 = 29.
  world.StepSeconds(1.1);
  follow->transform().SetPosition({0, 0, -10});
  world.StepFrames(1);
  EXPECT_EQ(follow->transform().position(), glm::vec3(0, 0, -10)) << "no target: the camera stays";
  follow->xOffset = 2;
  follow->yOffset = -1;
  follow->target = target;
  target->transform().SetPosition({50, 30, 0});
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(follow->transform().position().x, 52.0f);
  EXPECT_FLOAT_EQ(follow->transform().position().y, 29.0f);
}

}  // namespace
}  // namespace dino::test
