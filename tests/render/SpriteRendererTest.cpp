#include "platform/render/SpriteRenderer.h"

#include <filesystem>
#include <fstream>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/data/Prefab.h"
#include "render/RenderWorldSupport.h"

namespace dino {
namespace {

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;

// The corner sprite is 4 x 2 units hanging from its bottom-left corner: green on the left
// half, blue on the right.
TEST(SpriteRendererTest, SvgSpriteHangsFromItsMetaPivot) {
  test::RenderWorld world;
  world.AddCamera();
  GameObject* o = world.CreateGameObject("corner");
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->sprite = world.Assets().Load<Sprite>("Textures/RenderTest/corner");
  ASSERT_TRUE(sr->sprite);
  EXPECT_EQ(sr->sprite->pivot, glm::vec2(0.f, 0.f));
  world.StepFrames(1);
  EXPECT_EQ(world.Pixel({1, 1}), kGreen);
  EXPECT_EQ(world.Pixel({3, 1}), kBlue);
  EXPECT_EQ(world.Pixel({-1, 1}), kBlack);
  EXPECT_EQ(world.Pixel({1, -1}), kBlack);

  // Mirroring about the pivot: flipX and a negative x scale both put it left of the object.
  struct Case {
    bool flipX;
    float scaleX;
    float rotation;
    glm::vec2 greenAt, blueAt;
  } cases[] = {
      {true, 1, 0, {-1, 1}, {-3, 1}},
      {false, -1, 0, {-1, 1}, {-3, 1}},
      {true, -1, 0, {1, 1}, {3, 1}},
      {false, 1, 45, {0.35f, 1.06f}, {1.77f, 2.47f}},
      {false, 2, 0, {3, 2}, {6, 2}},
  };
  for (const auto& c : cases) {
    sr->flipX = c.flipX;
    o->transform().SetLocalScale({c.scaleX, c.scaleX < 0 ? 1.f : c.scaleX, 1});
    o->transform().SetLocalEulerAngles({0, 0, c.rotation});
    world.StepFrames(1);
    EXPECT_EQ(world.Pixel(c.greenAt), kGreen) << "flip " << c.flipX << " scale " << c.scaleX << " rot " << c.rotation;
    EXPECT_EQ(world.Pixel(c.blueAt), kBlue) << "flip " << c.flipX << " scale " << c.scaleX << " rot " << c.rotation;
  }
}

// A PNG made at run time (no binary media in the repository) in a resource root of its own.
class PngSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / "dino_png_sprite";
    std::filesystem::create_directories(root / "Textures");
    SDL_Surface* s = test::QuadrantSurface();
    ASSERT_EQ(IMG_SavePNG(s, (root / "Textures/quad.png").c_str()), 0);
    SDL_FreeSurface(s);
    std::ofstream(root / "Textures/quad.png.meta.json") << R"({"pivot": [1, 1], "pixelsPerUnit": 1})";
    // A PNG and an SVG under one name: the SVG is preferred.
    std::filesystem::copy_file(std::string(DINO_FIXTURE_DIR) + "/Resources/Textures/RenderTest/red.svg",
                               root / "Textures/both.svg", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(root / "Textures/quad.png", root / "Textures/both.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

TEST_F(PngSpriteTest, PngSpriteWithTopRightPivot) {
  test::RenderWorld world;
  world.ResourceFolders().AddRoot(root.string());
  world.AddCamera();
  GameObject* o = world.CreateGameObject("quad");
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->sprite = world.Assets().Load<Sprite>("Textures/quad");
  ASSERT_TRUE(sr->sprite);
  world.StepFrames(1);
  // 4 x 4 units below and left of the object: top left red, bottom right white.
  EXPECT_EQ(world.Pixel({-3.5f, -0.5f}), kRed);
  EXPECT_EQ(world.Pixel({-0.5f, -3.5f}), kWhite);
  EXPECT_EQ(world.Pixel({0.5f, 0.5f}), kBlack);

  sr->sprite = world.Assets().Load<Sprite>("Textures/both");
  world.StepFrames(1);
  EXPECT_EQ(world.Pixel({0, 0}), kRed);
  EXPECT_EQ(sr->sprite->texture->Width(), 100);

  sr->color = {1, 1, 1, 0};
  world.StepFrames(1);
  EXPECT_EQ(world.Pixel({0, 0}), kBlack) << "alpha 0 hides it";
  EXPECT_EQ(world.Assets().Load<Sprite>("Textures/none"), nullptr);
}

TEST(SpriteRendererTest, LoadsFromSceneDataWithSortingFields) {
  test::RenderWorld world;
  world.AddCamera();
  Json node = Json::parse(R"({"name": "pic", "position": [1, 0, 0], "components": [
      {"type": "SpriteRenderer", "sprite": "Textures/RenderTest/white", "color": "#00ff00",
       "sortingLayerName": "Car", "sortingOrder": 3, "flipY": true}]})");
  Prefab prefab;
  prefab.path = "Test/pic";
  prefab.file = "inline";
  prefab.name = "pic";
  prefab.root = node;
  GameObject* o = world.Instantiate(prefab);
  ASSERT_NE(o, nullptr);
  auto* sr = o->GetComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_EQ(sr->sortingLayerName, "Car");
  EXPECT_EQ(sr->sortingOrder, 3);
  EXPECT_TRUE(sr->flipY);
  world.StepFrames(1);
  EXPECT_EQ(world.Pixel({1, 0}), kGreen);

  // Copies keep the picture and the sorting.
  GameObject* copy = world.Instantiate(*o);
  EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite, sr->sprite);
  EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sortingLayerName, "Car");
}

}  // namespace
}  // namespace dino
