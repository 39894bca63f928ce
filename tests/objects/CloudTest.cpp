// Background clouds: the band cloud, the cloud that wraps round the camera's view (with its
// pauses out of sight) and the cloud that swings between two bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "objects/CloudMove.h"
#include "objects/CloudSmartMove.h"
#include "objects/CloudToMove.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "render/RenderWorldSupport.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

constexpr float kFrame = TestWorld::kFrame;

TEST(CloudMoveTest, PastTheBandsRightEndItComesBackAtTheLeftWithANewSpeed) {
  TestWorld world;
  GameObject* parent = world.CreateGameObject("Sky");
  parent->transform().SetPosition({100, 50, 0});
  GameObject* o = world.CreateGameObject("Cloud", &parent->transform());
  o->transform().SetLocalPosition({0, 3, 4});
  auto* cloud = o->AddComponent<CloudMove>();
  world.StepFrames(1);
  const float speed = cloud->speed;
  EXPECT_GE(speed, 0.01f);
  EXPECT_LE(speed, 0.05f);
  world.StepFrames(59);
  EXPECT_NEAR(o->transform().localPosition().x, speed * 60 * kFrame, speed * 0.02f) << "drifts at its speed";

  o->transform().SetLocalPosition({2049, 3, 4});
  world.StepFrames(1);
  EXPECT_EQ(o->transform().localPosition(), glm::vec3(-2048, 3, 0));
  EXPECT_NE(cloud->speed, speed) << "a new speed";
  EXPECT_GE(cloud->speed, 0.01f);
  EXPECT_LE(cloud->speed, 0.05f);
}

class CloudSmartMoveTest : public ::testing::Test {
 protected:
  CloudSmartMoveTest() {
    camera = world.AddCamera();
    camera->transform().SetPosition({30, 2, -10});
  }
  CloudSmartMove* Cloud(glm::vec3 at) {
    GameObject* o = world.CreateGameObject("Cloud");
    o->transform().SetPosition(at);
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->sprite = world.Assets().Load<Sprite>("Textures/RenderTest/white");
    auto* c = o->AddComponent<CloudSmartMove>();
    world.StepFrames(1);
    return c;
  }
  float CameraX() { return camera->transform().position().x; }
  void ExpectFreshDraws(CloudSmartMove* c) {
    EXPECT_GE(c->speed, 0.1f);
    EXPECT_LE(c->speed, 0.5f);
    const float s = c->transform().localScale().x;
    EXPECT_GE(s, 0.8f);
    EXPECT_LE(s, 1.2f);
    EXPECT_EQ(c->transform().localScale(), glm::vec3(s, s, s));
  }
  RenderWorld world;
  Camera* camera = nullptr;
};

// A 16:9 screen widens the 4:3 band of 80 to about 106.7; a cloud 53.4 right of the camera
// comes in 53.3 left of it, at its own height above the camera, keeping its z.
TEST_F(CloudSmartMoveTest, PastTheRightEdgeOfTheWidenedBandItComesInAtTheLeft) {
  CloudSmartMove* c = Cloud({30 + 53.4f, 4, 7});
  const float width = 80 / 1.3333334f * (16.0f / 9.0f);
  EXPECT_NEAR(c->moveWidth, width, 1e-3);
  EXPECT_GE(c->heightOffset, -6);
  EXPECT_LE(c->heightOffset, 11);
  c->transform().SetPosition({30 + 53.4f, 4, 7});
  world.StepFrames(2);
  const glm::vec3 p = c->transform().position();
  EXPECT_NEAR(p.x, CameraX() - width / 2, 0.02f);
  EXPECT_NEAR(p.y, 2 + c->heightOffset, 1e-4);
  EXPECT_FLOAT_EQ(p.z, 7);
  ExpectFreshDraws(c);
}

// A camera gliding right faster than the cloud leaves it behind: it comes in at the right
// edge; when that wrap pauses, the cloud hides and waits 3 s, then comes in at the right
// edge of the view as it is then.
TEST_F(CloudSmartMoveTest, LeftBehindItComesInAtTheRightAndAfterAPauseAtTheViewOfThen) {
  CloudSmartMove* c = Cloud({30, 5, 0});
  const float half = c->moveWidth / 2;
  SpriteRenderer* sprite = c->gameObject().GetComponent<SpriteRenderer>();
  auto glide = [&] {  // one physics step a frame, the camera half a unit further each
    camera->transform().Translate({0.5f, 0, 0});
    world.StepFrames(1, 0.02f);
  };
  int wraps = 0;
  while (!c->waiting && wraps < 60) {
    c->transform().SetPosition({CameraX() - half - 1, 5, 0});
    glide();
    ++wraps;
    if (!c->waiting) {
      EXPECT_NEAR(c->transform().position().x, CameraX() + half, 0.02f);
      EXPECT_TRUE(sprite->enabled());
    }
  }
  ASSERT_TRUE(c->waiting) << "about three wraps in ten pause";
  EXPECT_GT(wraps, 1) << "and most do not (with this seed)";
  EXPECT_FALSE(sprite->enabled());
  const glm::vec3 hidden = c->transform().position();
  int frames = 0;
  while (c->waiting && frames < 400) {
    glide();
    ++frames;
    if (c->waiting) {
      EXPECT_EQ(c->transform().position(), hidden) << "it does not move while it waits";
    }
  }
  EXPECT_NEAR(frames * 0.02f, 3, 0.03f);
  EXPECT_TRUE(sprite->enabled());
  EXPECT_NEAR(c->transform().position().x, CameraX() + half, 0.02f) << "the right edge of the view of then";
  EXPECT_NEAR(c->transform().position().y, 2 + c->heightOffset, 1e-4);
  ExpectFreshDraws(c);
  for (int i = 0; i < 20; ++i) glide();
  EXPECT_LT(c->transform().position().x - CameraX(), half - 9) << "and the view passes it";
}

TEST(CloudSmartMoveAloneTest, WithoutACameraItDriftsAndSaysSo) {
  TestWorld world;
  GameObject* o = world.CreateGameObject("Cloud");
  auto* c = o->AddComponent<CloudSmartMove>();
  world.StepSeconds(1);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no main camera"));
  EXPECT_NEAR(o->transform().position().x, c->speed, 0.02f);
}

// One physics step's length a frame, whatever the frame's length; turned back towards the
// inside at each bound, also when it starts outside them.
TEST(CloudToMoveTest, PingPongTurnsAtBothBoundsAndMovesAStepLengthAFrame) {
  TestWorld world;
  auto make = [&](MoveType type, float x) {
    GameObject* o = world.CreateGameObject("Cloud");
    o->transform().SetLocalPosition({x, 0, 0});
    auto* c = o->AddComponent<CloudToMove>();
    c->type = type;
    c->speedMin = c->speedMax = 10;  // 0.2 a frame
    c->minX = -5;
    c->maxX = 5;
    return c;
  };
  CloudToMove* swing = make(MoveType::PingPong, 0);
  CloudToMove* away = make(MoveType::PingPong, 20);
  CloudToMove* free = make(MoveType::Reposition, 0);
  world.StepFrames(1, 1.0f / 30);
  EXPECT_NEAR(swing->transform().localPosition().x, 0.2f, 1e-5) << "not 10 / 30";
  float lo = 0, hi = 0;
  int turns = 0;
  float last = swing->speed;
  for (int i = 0; i < 300; ++i) {
    world.StepFrames(1, 1.0f / 30);
    const float x = swing->transform().localPosition().x;
    lo = std::min(lo, x), hi = std::max(hi, x);
    turns += swing->speed != last;
    last = swing->speed;
  }
  EXPECT_NEAR(lo, -5.2f, 0.21f);
  EXPECT_NEAR(hi, 5.2f, 0.21f);
  EXPECT_GE(turns, 5);  // 60 units over a span of 10
  const float back = away->transform().localPosition().x;
  EXPECT_GE(back, -5.2f);
  EXPECT_LE(back, 5.2f) << "a cloud placed outside its bounds comes back in";
  EXPECT_NEAR(free->transform().localPosition().x, 301 * 0.2f, 1e-2) << "no bounds";
}

// The fixture sky: while the camera glides 80 units right, the wrapping clouds stay within
// their band around it and the others within theirs.
TEST(CloudSceneTest, TheSkysCloudsKeepUpWithAGlidingCamera) {
  RenderWorld world;
  world.Scenes().LoadScene("clouds_sky");
  world.StepFrames(1);
  // DINO_SHOT_DIR=<folder> keeps a picture of the scene to look at.
  if (const char* shot = std::getenv("DINO_SHOT_DIR"))
    world.render.SaveScreenshot(std::string(shot) + "/clouds_sky_start.png");
  auto clouds = world.FindObjectsOfType<CloudSmartMove>();
  ASSERT_EQ(clouds.size(), 3u);
  Transform& camera = world.Find("Main Camera")->transform();
  for (int i = 0; i < 20 * 60; ++i) {
    world.StepFrames(1);
    for (CloudSmartMove* c : clouds) {
      const float dx = c->transform().position().x - camera.position().x;
      ASSERT_LE(std::fabs(dx), c->moveWidth / 2 + 0.1f) << c->gameObject().name << " at frame " << i;
    }
  }
  EXPECT_NEAR(camera.position().x, 80, 1);
  const float band = world.Find("Band/BandCloud")->transform().localPosition().x;
  EXPECT_GE(band, -10);
  EXPECT_LE(band, 10);
  const float swing = world.Find("Swing/SwingCloud")->transform().localPosition().x;
  EXPECT_GE(swing, -4.1f);
  EXPECT_LE(swing, 4.1f);
  EXPECT_EQ(world.CountLines(LogType::Warning), 0) << testing::PrintToString(world.LinesOf(LogType::Warning));
  if (const char* shot = std::getenv("DINO_SHOT_DIR"))
    world.render.SaveScreenshot(std::string(shot) + "/clouds_sky.png");
}

}  // namespace
}  // namespace dino::test
