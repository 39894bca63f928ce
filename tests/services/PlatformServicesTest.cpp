/*
 * Checks that each test world brings its own set of platform services and connects them to its
 * folder, frame loop and data path. Two worlds given the same folder share stored settings, while
 * a default world gets a separate folder.
 */
#include "platform/services/PlatformServices.h"

#include <gtest/gtest.h>

#include "assets/BundleTestKit.h"

namespace dino::test {
namespace {

TEST(PlatformServicesTest, EveryWorldHasThemAndTheirFilesStayInItsFolder) {
  TempFolder folder("dino-prefs-");
  WorldOptions options = TestWorld::DefaultOptions();
  options.persistentFolder = folder.Path().string();
  {
    // The inner scope closes this world before the next one opens the same folder, so the key
    // found there must have come from disk.
    TestWorld world(options);
    auto& services = Services(world);
    EXPECT_EQ(services.App().PersistentDataPath(), folder.Path());
    EXPECT_EQ(services.Settings().Path().parent_path(), folder.Path());
    EXPECT_EQ(services.Events().FilePath().parent_path(), folder.Path());
    // rfind with position 0 tests for a prefix, so the cache may lie deeper than directly inside
    // the folder.
    EXPECT_EQ(services.Cache().Folder().string().rfind(folder.Path().string(), 0), 0u);
    // First start: no key yet, so it is set (only its presence counts).
    EXPECT_FALSE(services.Settings().HasKey("FirstRun"));
    EXPECT_TRUE(services.Settings().SetString("FirstRun", "false"));
  }
  {
    TestWorld again(options);
    EXPECT_TRUE(Services(again).Settings().HasKey("FirstRun"));
  }
  // A world with a folder of its own starts clean: tests never share settings.
  TestWorld other;
  EXPECT_FALSE(Services(other).Settings().HasKey("FirstRun"));
  EXPECT_NE(Services(other).Settings().Path().parent_path(), folder.Path());
}

TEST(PlatformServicesTest, AppQuitRequestEndsTheRun) {
  TestWorld world;
  world.StepFrames(1);
  EXPECT_FALSE(world.QuitRequested());
  Services(world).App().RequestQuit();
  // The world is checked after a frame has run, so the request has had a step in which to take
  // effect.
  world.StepFrames(1);
  EXPECT_TRUE(world.QuitRequested());
}

TEST(PlatformServicesTest, BundleRootIsTheEscapedDataFolder) {
  TestWorld world;
  auto& services = Services(world);
  EXPECT_EQ(services.App().DataPath(), std::filesystem::path(DINO_DATA_DIR));
  services.App().SetDataPath("/opt/Dino Bump #2");
  // The "#" must become %23, or a URL would end its path there and treat the rest as a fragment.
  // The root follows a data path set after start-up.
  EXPECT_EQ(services.BundleRoot(), "file:///opt/Dino%20Bump%20%232/Bundles/");
}

}  // namespace
}  // namespace dino::test
