// Sprites resolve to the pages the build packed before the art itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/AssetCache.h"
#include "platform/render/SpriteAtlas.h"
#include "render/RenderWorldSupport.h"
#include "support/TempFolder.h"
#include "tools/artpack/ArtPacker.h"

namespace dino::test {
namespace {

namespace fs = std::filesystem;

// The art fixture copied (so a test can add to it) and packed beside it.
class PackedSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(fs::path(DINO_FIXTURE_DIR) / "art", source(), fs::copy_options::recursive);
    ASSERT_TRUE(ArtPacker().PackTree(source(), packed()));
    WorldOptions options = TestWorld::DefaultOptions();
    options.resourceRoots = {source().string(), packed().string()};
    world_ = std::make_unique<RenderWorld>(options);
    world_->AddCamera();
  }
  fs::path source() const { return folder_.Path() / "Resources"; }
  fs::path packed() const { return folder_.Path() / "Atlas"; }

  // Shows a sprite ten times its size with its pivot at the origin.
  void Show(std::shared_ptr<Sprite> sprite) {
    GameObject* o = world_->CreateGameObject("Shown");
    o->transform().SetLocalScale({10, 10, 1});
    o->AddComponent<SpriteRenderer>()->sprite = std::move(sprite);
    world_->StepFrames(1);
  }

  TempFolder folder_{"packed"};
  std::unique_ptr<RenderWorld> world_;
};

TEST_F(PackedSpriteTest, SpritesOfAFolderComeFromItsOnePage) {
  auto van = world_->Assets().Load<Sprite>("Cars/van");
  auto flag = world_->Assets().Load<Sprite>("Cars/flag");
  ASSERT_TRUE(van && flag);
  EXPECT_EQ(van->texture, flag->texture);
  EXPECT_EQ(van->texture->Name(), (packed() / "Cars" / SpriteAtlas::PageFileName(0)).string());
  EXPECT_EQ(van->pivot, glm::vec2(0.5f, 0.f));
  EXPECT_EQ(van->WorldSize(), glm::vec2(0.6f, 0.2f));
  EXPECT_EQ(flag->WorldSize(), glm::vec2(0.4f, 0.4f));  // 20 px of its sidecar's rect at 50 px a unit
  // A folder below has its own page.
  auto badge = world_->Assets().Load<Sprite>("Cars/Shared/badge");
  ASSERT_TRUE(badge);
  EXPECT_NE(badge->texture, van->texture);

  // 6 x 2 units from (-3, 0); art pixel (x, y) sits at world (-3 + x / 10, 2 - y / 10).
  Show(van);
  EXPECT_EQ(world_->Pixel({-2.f, 1.f}), kRed);
  EXPECT_EQ(world_->Pixel({2.f, 1.f}), kRed);
  EXPECT_EQ(world_->Pixel({0.f, 1.f}), kBlue);
  EXPECT_EQ(world_->Pixel({-0.8f, 1.8f}), kBlack);
  EXPECT_EQ(world_->CountLines(LogType::Error), 0);
}

TEST_F(PackedSpriteTest, APageIsDecodedOnceWhileItsSpritesLive) {
  auto van = world_->Assets().Load<Sprite>("Cars/van");
  ASSERT_TRUE(van);
  const Texture* page = van->texture.get();
  // The asset cache forgets the flag and the folder's index; the page stays while the van holds it.
  world_->Assets().FreeUnused();
  auto flag = world_->Assets().Load<Sprite>("Cars/flag");
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->texture.get(), page);

  std::weak_ptr<Texture> weak = van->texture;
  van.reset();
  flag.reset();
  world_->Assets().Clear();
  EXPECT_TRUE(weak.expired());
  auto again = world_->Assets().Load<Sprite>("Cars/van");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->WorldSize(), glm::vec2(0.6f, 0.2f));
}

TEST_F(PackedSpriteTest, AGroupedFolderDecodesOnlyThePagesItsSpritesAreOnAndFreesThem) {
  const char* kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";
  for (const char* name : {"red_body", "red_wheel", "blue_body"}) std::ofstream(source() / "Cars" / (std::string(name) + ".svg")) << kSquare;
  ArtPacker packer;
  packer.GroupPagesIn("Cars");
  ASSERT_TRUE(packer.PackTree(source(), packed()));
  auto atlas = world_->Assets().Load<SpriteAtlas>("Cars");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->pages.size(), 4u);  // blue, flag, red, van
  const std::string bluePage = atlas->Find("blue_body").first->file;
  const std::string redPage = atlas->Find("red_body").first->file;
  EXPECT_NE(bluePage, redPage);
  // A page that is never read cannot be decoded: the red car's sprites do not touch the blue page.
  std::filesystem::remove(bluePage);
  auto body = world_->Assets().Load<Sprite>("Cars/red_body");
  auto wheel = world_->Assets().Load<Sprite>("Cars/red_wheel");
  ASSERT_TRUE(body && wheel);
  EXPECT_EQ(body->texture, wheel->texture);
  EXPECT_EQ(body->texture->Name(), redPage);
  EXPECT_EQ(world_->CountLines(LogType::Error), 0);

  // Once nothing draws the red car, freeing unreferenced assets lets its page go.
  std::weak_ptr<Texture> page = body->texture;
  body.reset();
  wheel.reset();
  atlas.reset();
  world_->Assets().FreeUnused();
  EXPECT_TRUE(page.expired());
}

TEST_F(PackedSpriteTest, WithDrawingOffAPageIsCheckedAtOnceAndDecodedOnlyWhenSomethingDraws) {
  world_->render.SetDrawing(false);
  auto van = world_->Assets().Load<Sprite>("Cars/van");
  auto flag = world_->Assets().Load<Sprite>("Cars/flag");
  ASSERT_TRUE(van && flag);
  EXPECT_EQ(van->texture, flag->texture);
  EXPECT_FALSE(van->texture->HasPixels());
  EXPECT_EQ(van->texture->Name(), (packed() / "Cars" / SpriteAtlas::PageFileName(0)).string());
  EXPECT_EQ(van->WorldSize(), glm::vec2(0.6f, 0.2f));
  Show(van);  // visible, but not drawn
  EXPECT_FALSE(van->texture->HasPixels());

  world_->render.SetDrawing(true);
  world_->StepFrames(1);
  EXPECT_TRUE(van->texture->HasPixels());
  EXPECT_EQ(world_->Pixel({-2.f, 1.f}), kRed);
  EXPECT_EQ(world_->Pixel({0.f, 1.f}), kBlue);
  EXPECT_EQ(world_->CountLines(LogType::Error), 0);

  // A damaged page is found while loading, drawing or not, and the art comes from its file.
  world_->Destroy(world_->Find("Shown"));
  world_->StepFrames(1);
  van.reset(), flag.reset();
  world_->Assets().Clear();
  world_->render.SetDrawing(false);
  std::ofstream(packed() / "Cars" / SpriteAtlas::PageFileName(0), std::ios::binary | std::ios::trunc) << "DBAP junk";
  auto broken = world_->Assets().Load<Sprite>("Cars/van");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->texture->Name(), (source() / "Cars/van.svg").string());
  EXPECT_EQ(world_->CountLines(LogType::Error), 1);
}

TEST_F(PackedSpriteTest, ArtThatIsNotPackedOrWhosePageIsBrokenComesFromItsFile) {
  std::ofstream(source() / "Cars/late.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="10"><rect width="30" height="10" fill="#0f0"/></svg>)";
  auto late = world_->Assets().Load<Sprite>("Cars/late");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->texture->Name(), (source() / "Cars/late.svg").string());
  EXPECT_EQ(world_->CountLines(LogType::Error), 0);

  // A page that does not match its index is reported, and the art drawn from its file.
  std::ofstream(packed() / "Cars" / SpriteAtlas::PageFileName(0), std::ios::binary | std::ios::trunc) << "DBAP junk";
  auto van = world_->Assets().Load<Sprite>("Cars/van");
  ASSERT_TRUE(van);
  EXPECT_EQ(van->texture->Name(), (source() / "Cars/van.svg").string());
  EXPECT_EQ(van->pivot, glm::vec2(0.5f, 0.f));
  EXPECT_EQ(world_->CountLines(LogType::Error), 1);
  EXPECT_TRUE(world_->HasLine(LogType::Error, "_sprites0.page"));
}

}  // namespace
}  // namespace dino::test
