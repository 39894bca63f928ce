/*
 * Checks the command line in two stages: Parse feeds argument lists to ParseCommandLine and the
 * tests look at the resulting options or the error text, then ApplyCommandLine carries parsed
 * options into a test world. The later tests read the effect back from the platform services and
 * from the App instance.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/App.h"
#include "platform/services/PlatformServices.h"
#include "support/TestWorld.h"

namespace dino {
namespace {

std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* error) {
  // The program name takes the first place, as in a real argv. It goes in before the pointers are
  // collected, because inserting moves the strings.
  args.insert(args.begin(), "dinobump");
  std::vector<char*> argv;
  // The pointers lead into args, which lives until the call returns.
  for (auto& a : args) argv.push_back(a.data());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLineTest, DeviceOptionsAreParsedBesideTheOldOnes) {
  std::string error;
  // The data path holds a space, to show that a value is taken whole.
  auto cl = Parse({"--headless", "--frames", "5", "--store", "HuaWei", "--asset-mode", "Bundle", "--language",
                   "German", "--data", "/opt/dino data"},
                  &error);
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->frames, 5);
  EXPECT_EQ(cl->store, "HuaWei");
  EXPECT_EQ(cl->assetMode, "Bundle");
  EXPECT_EQ(cl->language, "German");
  EXPECT_EQ(cl->dataDir, "/opt/dino data");
}

TEST(CommandLineTest, SceneOptions) {
  std::string error;
  auto cl = Parse({"--scene", "choosecar", "--headless"}, &error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->scene, "choosecar");
  EXPECT_FALSE(cl->listScenes);
  // -1 stands for no frame limit.
  EXPECT_EQ(cl->frames, -1);  // headless without --frames runs until the game quits

  cl = Parse({"--list-scenes"}, &error);
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->listScenes);
  EXPECT_TRUE(cl->scene.empty());  // the build list's start scene
  // The help text has to name these options and tell how long a headless run lasts.
  for (const char* words : {"--scene NAME", "--list-scenes", "runs until the game quits"})
    EXPECT_NE(CommandLineHelp().find(words), std::string::npos) << words;
}

// Each case must yield no result and an error holding the given fragment. A missing value and an
// empty one are different errors, as the two --scene cases show.
TEST(CommandLineTest, BadDeviceOptionsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--store"}, "needs a value"},
      {{"--data"}, "needs a value"},
      {{"--language", "Klingon"}, "Klingon"},
      {{"--store", "Steam"}, "--store takes"},
      {{"--asset-mode", "Cloud"}, "--asset-mode takes"},
      {{"--frames", "-3"}, "--frames"},
      {{"--scene"}, "needs a value"},
      {{"--scene", ""}, "--scene takes a scene name"},
      {{"--bogus"}, "unknown option"},
  };
  for (const auto& c : cases) {
    // A fresh string per case, so a message left by the case before can't satisfy the check.
    std::string error;
    EXPECT_FALSE(Parse(c.args, &error)) << c.args[0];
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(CommandLineTest, AppliesLanguageAndDataFolderToTheWorld) {
  std::string error;
  auto cl = Parse({"--language", "Japanese", "--data", "/opt/dino"}, &error);
  ASSERT_TRUE(cl) << error;
  test::TestWorld world;
  // The world has to exist first, since the options are written into its services.
  ApplyCommandLine(*cl, world);
  auto& app = world.GetSystem<PlatformServices>()->App();
  EXPECT_EQ(app.Language(), SystemLanguage::Japanese);
  EXPECT_EQ(app.DataPath(), std::filesystem::path("/opt/dino"));
}

TEST(CommandLineTest, StoreAndAssetModeOverrideTheAppTemplate) {
  std::string error;
  auto cl = Parse({"--store", "Apple", "--asset-mode", "Bundle"}, &error);
  ASSERT_TRUE(cl) << error;
  test::TestWorld world;
  ApplyCommandLine(*cl, world);
  App* app = App::GetInstance();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->_ExportType, ExportType::Apple);
  EXPECT_EQ(app->_AssetType, AssetType::Bundle);
}

}  // namespace
}  // namespace dino
