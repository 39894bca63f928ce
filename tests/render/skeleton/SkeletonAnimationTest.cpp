/*
 * Draws the rig through the world's render system and reads pixels back, which tests the path from
 * skeleton data and animation state to the screen as a whole. MakeRig creates the component,
 * Render advances the world by one frame, and At turns a world point into the pixel that shows it.
 * Since Render also moves time on, a playing animation advances with every picture taken.
 */
#include "platform/render/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include "platform/data/Prefab.h"
#include "render/RenderWorldSupport.h"
#include "render/skeleton/SkeletonTestSupport.h"

namespace dino::test {
namespace {

// Drawn by the world's render system: a main camera of size 9 on the 320 x 180 headless
// output, 10 pixels per unit, world origin at pixel (160, 90).
class SkeletonAnimationTest : public ::testing::Test {
 protected:
  // A size of 9 is half the visible height: 18 units on 180 pixels. The width of 320 pixels then
  // shows 16 units to each side. The black background makes a point where nothing was drawn read
  // as kBlack.
  void SetUp() override {
    GameObject* o = world.CreateGameObject("Main Camera");
    o->tag = "MainCamera";
    o->transform().SetPosition({0, 0, -10});
    Camera* camera = o->AddComponent<Camera>();
    camera->orthographicSize = 9.f;
    camera->backgroundColor = Color::Black();
  }
  SkeletonAnimation* MakeRig(const glm::vec3& position = {0, 0, 0}) {
    GameObject* go = world.CreateGameObject("Rig");
    go->transform().SetPosition(position);
    auto* rig = go->AddComponent<SkeletonAnimation>();
    // The data must be in place before Initialize, which sets up the skeleton and state from it. A
    // test that swaps the data calls Initialize again.
    rig->skeletonData = world.Rig();
    rig->Initialize();
    return rig;
  }
  void Render() { world.StepFrames(1); }
  // The pixel showing a world point.
  Color32 At(float x, float y) {
    glm::ivec2 p = PixelOf({x, y});
    return PixelAt(*world.GetSystem<RenderSystem>()->Device(), p.x, p.y);
  }

  SkeletonWorld world;
};

TEST_F(SkeletonAnimationTest, SlotsDrawInDrawOrderAtTheirBones) {
  SkeletonAnimation* rig = MakeRig();
  Render();
  EXPECT_EQ(At(-1.5f, 0.f), kRed) << "back alone";
  EXPECT_EQ(At(1.f, 0.5f), kGreen) << "front over back";
  EXPECT_EQ(At(3.f, 0.f), kBlue) << "eye on the hand";
  EXPECT_EQ(At(0.f, 3.f), kBlack);

  // The arm swings up a quarter turn; its pictures go with it.
  rig->State()->SetAnimation(0, "once", false);
  // "once" lasts 1 s, so after 1.5 s it holds its final 90 degrees and the exact frame time does
  // not matter. The hand, 2 units along the arm from (1, 0), is then at (1, 2).
  world.StepSeconds(1.5);
  Render();
  EXPECT_EQ(At(1.f, 2.f), kBlue) << "the hand is now above the arm";
  EXPECT_EQ(At(3.f, 0.f), kBlack);
}

TEST_F(SkeletonAnimationTest, FlipSkinColourAndObjectPlacement) {
  SkeletonAnimation* rig = MakeRig({1, 1, 0});
  // The flip mirrors about the object's own position, not the world origin: the eye 3 units to the
  // right of x = 1 moves to x = -2.
  rig->flipX = true;
  Render();
  EXPECT_EQ(At(1 - 3.f, 1.f), kBlue) << "eye mirrored to the left";
  EXPECT_EQ(At(1 - 1.f, 1.5f), kGreen);

  rig->GetSkeleton()->SetSkin("alt");
  rig->color = Color{1, 1, 1, 0.f};
  Render();
  EXPECT_EQ(At(1.f, 1.f), kBlack) << "clear tint draws nothing";
  rig->color = Color::White();
  Render();
  EXPECT_EQ(At(1 - 1.f, 1.5f), kBlue) << "the alt skin's front picture";
  EXPECT_EQ(At(1 - 3.f, 1.f), kBlue) << "the eye comes from the default skin";
}

TEST_F(SkeletonAnimationTest, BoundsCoverThePosedPictures) {
  SkeletonAnimation* rig = MakeRig({10, 0, 0});
  // Read before any frame is drawn, so Initialize alone must leave a usable pose. The pictures
  // span -2 to 3.5 in the rig's own space, and the object's x of 10 makes that 8 to 13.5.
  auto bounds = rig->Bounds();
  ASSERT_TRUE(bounds);
  EXPECT_NEAR(bounds->x, 8.f, 1e-4f);
  EXPECT_NEAR(bounds->XMax(), 13.5f, 1e-4f);
  EXPECT_NEAR(bounds->y, -2.f, 1e-4f);
  EXPECT_NEAR(bounds->YMax(), 2.f, 1e-4f);
  Render();
  EXPECT_TRUE(rig->isVisible());
  rig->transform().SetPosition({40, 0, 0});  // past the camera's 16 units to the right
  Render();
  EXPECT_FALSE(rig->isVisible());
  rig->skeletonData.reset();
  // With no data there is nothing to measure, and Bounds returns an empty optional instead of a
  // box of zero size.
  rig->Initialize();
  EXPECT_FALSE(rig->Bounds());
}

TEST_F(SkeletonAnimationTest, TemplateFieldsAndScaledWorldTime) {
  auto prefab = world.Assets().Load<Prefab>("Prefabs/Rig");
  ASSERT_TRUE(prefab);
  GameObject* go = world.Instantiate(*prefab);
  ASSERT_TRUE(go);
  auto* rig = go->GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(rig);
  EXPECT_EQ(rig->sortingOrder, 28);
  // The test never calls Initialize here: instantiating the prefab has already applied its skin
  // and started its animation.
  EXPECT_EQ(rig->GetSkeleton()->ActiveSkin()->name, "alt");
  const TrackEntry* current = rig->State()->GetCurrent(0);
  ASSERT_TRUE(current);
  EXPECT_EQ(current->Name(), "cycle");
  EXPECT_TRUE(current->loop);

  // The component's time scale (2) on top of the world's (0.5).
  world.time().timeScale = 0.5f;
  // The scales multiply to 0.5 * 2 = 1, so 60 frames of 1/60 s add one second. The tolerance of
  // 0.02 is a little more than one frame.
  world.StepFrames(60);
  EXPECT_NEAR(rig->State()->GetCurrent(0)->trackTime, 1.f, 0.02f);
  rig->timeScale = 0;
  world.StepFrames(30);
  EXPECT_NEAR(rig->State()->GetCurrent(0)->trackTime, 1.f, 0.02f);
}

TEST_F(SkeletonAnimationTest, MissingPictureWarnsOnceAndTheRestDraws) {
  SkeletonAnimation* rig = MakeRig();
  // Edits a copy, because the asset cache hands out one shared object and a change to it would
  // reach its other users.
  auto data = std::make_shared<SkeletonData>(*world.Rig());
  data->skins[0].slots[0]["red"].sprite = "Textures/nothing";
  rig->skeletonData = data;
  rig->Initialize();
  Render();
  // The second frame meets the same missing picture again and must not add another warning.
  Render();
  EXPECT_EQ(world.CountLines(LogType::Warning, "no picture 'Textures/nothing'"), 1);
  EXPECT_EQ(At(1.f, 0.5f), kGreen);
  EXPECT_EQ(At(-1.5f, 0.f), kBlack);
}

}  // namespace
}  // namespace dino::test
