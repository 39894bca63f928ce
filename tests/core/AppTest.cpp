/*
 * Checks how the static getters on App build a single App object with its manager children, which
 * build settings it carries, and how managers that already exist are taken over. The getters take
 * no world argument, so each test constructs its TestWorld first and the App then appears in that
 * world. The settings are checked twice, through the members and through the type information that
 * data files use.
 */
#include <gtest/gtest.h>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrBundle.h"
#include "core/MgrData.h"
#include "core/MgrLevel.h"
#include "core/MgrPrefab.h"
#include "core/MgrResource.h"
#include "core/MgrScene.h"
#include "core/MgrTool.h"
#include "platform/assets/SceneManager.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

TEST(AppTest, FirstAccessCreatesOneAppWithTheManagersInOrder) {
  TestWorld world;
  // Asking for a manager before GetInstance shows that a getter creates the App by itself.
  MgrTool* tool = App::GetTool();
  ASSERT_NE(tool, nullptr);
  App* app = App::GetInstance();
  EXPECT_EQ(app->gameObject().name, "App");
  EXPECT_TRUE(app->gameObject().scene()->persistent);
  std::vector<std::string> children;
  for (Transform* c : app->transform().children()) children.push_back(c->gameObject().name);
  EXPECT_EQ(children, (std::vector<std::string>{"MgrData", "MgrTool", "MgrResource", "MgrBundle", "MgrAudio",
                                                "MgrPrefab", "MgrLevel"}));
  EXPECT_EQ(App::GetInstance(), app);
  EXPECT_EQ(world.FindObjectsOfType<App>().size(), 1u);
  EXPECT_NE(App::GetData(), nullptr);
  EXPECT_NE(App::GetLevel(), nullptr);
  EXPECT_EQ(app->exportType, ExportType::Google);
}

// Files name the build settings with a leading underscore; the members carry legal names.
TEST(AppTest, BuildSettingsReadAndWriteUnderTheirDataNames) {
  TestWorld world;
  App* app = App::GetInstance();
  ASSERT_NE(app, nullptr);
  EXPECT_NE(app->gestureTemplate, nullptr);
  EXPECT_EQ(app->exportType, ExportType::Google);
  EXPECT_EQ(app->assetType, AssetType::Resource);
  EXPECT_EQ(app->appID, 1001);
  EXPECT_EQ(app->rateUrlGoogle, "market://details?id=com.dinobump.game");
  EXPECT_EQ(app->rateUrlAmazon, "amzn://apps/android?p=com.dinobump.game");
  EXPECT_EQ(app->rateUrlHuaWei, "appmarket://details?id=com.dinobump.game");
  EXPECT_EQ(app->rateUrlApple, "itms-apps://itunes.apple.com/app/id1001");
  EXPECT_TRUE(app->debug);

  const TypeInfo* info = world.Types().Find("App");
  ASSERT_NE(info, nullptr);
  const struct {
    const char* name;
    Json value;
  } fields[] = {
      {"_ExportType", "Google"},
      {"_AssetType", "Resource"},
      {"_AppID", 1001},
      {"_RateUrlGoogle", "market://details?id=com.dinobump.game"},
      {"_RateUrlAmazon", "amzn://apps/android?p=com.dinobump.game"},
      {"_RateUrlHuaWei", "appmarket://details?id=com.dinobump.game"},
      {"_RateUrlApple", "itms-apps://itunes.apple.com/app/id1001"},
      {"_Debug", true},
  };
  for (const auto& f : fields) {
    const FieldInfo* field = info->fields.Find(f.name);
    ASSERT_NE(field, nullptr) << f.name;
    EXPECT_EQ(field->dump(app), f.value) << f.name;
  }
  EXPECT_NE(info->fields.Find("_GestureTemplate"), nullptr);
  // The table has 8 rows and _GestureTemplate is checked apart, so exactly 9 fields are expected;
  // a setting added without a row here fails this count.
  EXPECT_EQ(info->fields.fields().size(), std::size(fields) + 1);
}

TEST(AppTest, TemplateThatHoldsAManagerKeepsIt) {
  auto options = TestWorld::DefaultOptions();
  // The fixture folder goes in front of the default roots, so its App template is taken instead of
  // the usual one.
  options.resourceRoots.insert(options.resourceRoots.begin(), FixturePath("AppWithAudio"));
  TestWorld world(options);
  MgrAudio* audio = App::GetAudio();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->gameObject().name, "PresetAudio");  // inactive, still found
  // With inactive objects included the count is still 1, so no second MgrAudio was added beside
  // the preset one.
  EXPECT_EQ(world.FindObjectsOfType<MgrAudio>(true).size(), 1u);
  EXPECT_EQ(App::GetData()->obstacleNum, 2);
}

TEST(AppTest, SceneManagerRegistersAndABareOneIsMadeOnDemand) {
  TestWorld world;
  MgrScene* bare = App::GetScene();
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->gameObject().name, "MgrScene");
  EXPECT_EQ(App::GetScene(), bare);
  world.Scenes().LoadScene("core_a");
  // The loaded scene comes up during this frame, and its own MgrScene then takes the place of the
  // bare one.
  world.StepFrames(1);
  MgrScene* placed = App::GetScene();
  EXPECT_NE(placed, bare);
  EXPECT_EQ(placed->gameObject().name, "SceneManager");
  // Null is refused with an error and the registered manager stays, so GetScene keeps returning
  // the placed one.
  App::SetScene(nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Error, "MgrScene Error!"));
  EXPECT_EQ(App::GetScene(), placed);
}

}  // namespace
}  // namespace dino::test
