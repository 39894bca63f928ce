/*
 * Runs the managers with the asset mode forced to Bundle, so that prefabs and clips are fetched
 * from packed files and arrive some frames after the request. A typical test starts a load, calls
 * Step to let transfers and routines advance, then checks the callbacks, the table of loaded
 * bundles and the count of pending loads. Those last two show whether a load cleaned up after
 * itself, whether it finished, failed or was stopped. The startup tests at the end use plain
 * worlds and cover what App decides once when it is created.
 */
#include <gtest/gtest.h>

#include "assets/BundleTestKit.h"
#include "audio/AudioFixtures.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrBundle.h"
#include "core/MgrPrefab.h"

namespace dino::test {
namespace {

// A build in asset mode Bundle whose packaged data folder holds a template bundle and a clip bundle.
class BundleModeTest : public ::testing::Test {
 protected:
  BundleModeTest() {
    // A bundle's file name is the asset name with '/' written as its hex code 2f, so
    // "Bundled/Crate" is looked for as "Bundled2fCrate".
    PackBundle(data.Path() / "Bundles", "Bundled2fCrate", CrateAssets());
    // 4000 frames at 8000 a second make a clip of 0.5 s.
    Bytes wav = MakeWav({.channels = 1, .frequency = 8000, .bits = 16, .frames = 4000});
    PackBundle(data.Path() / "Bundles", "chime",
               {{"chime", "clip", "Resources/BundleAudios/chime.wav", std::string(wav.begin(), wav.end()), ""}});
    // The data path and the asset mode have to be set before the first App getter below, because
    // that call creates the managers, and they take their bundle root from the data folder as they
    // wake.
    Services(world).App().SetDataPath(data.Path());
    world.Statics<AppStatics>().assetOverride = AssetType::Bundle;
    bundle = App::GetBundle();
    prefab = App::GetPrefab();
  }
  // Transfers get time to finish before each frame, so a test depends on the number of frames and
  // hardly on the speed of the disk.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      Services(world).WaitForTransfers(5);
      world.StepFrames(1);
    }
  }

  TempFolder data{"bundle mode #1"};  // a space and a '#' in the install path
  // Declared after the folder and so destroyed before it: the bundle files outlive the world that
  // reads them.
  TestWorld world;
  MgrBundle* bundle = nullptr;
  MgrPrefab* prefab = nullptr;
};

TEST_F(BundleModeTest, CreatePrefabCallsBackLaterAndUnloadsItsBundle) {
  GameObject* made = nullptr;
  GameObject* parent = world.CreateGameObject("Parent");
  prefab->CreatePrefab(parent, "Bundled/Crate", glm::vec3(1, 0, 0), [&](GameObject* g) { made = g; });
  EXPECT_EQ(made, nullptr);  // not within the call
  Step(20);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "Crate(Clone)");
  EXPECT_EQ(made->transform().parent(), &parent->transform());
  // The copy stays alive although its bundle has left the table; the bundle was needed only while
  // the copy was made.
  EXPECT_FALSE(bundle->HasBundle("Bundled2fCrate"));
  EXPECT_EQ(bundle->PendingLoads("Bundled2fCrate"), 0);
}

TEST_F(BundleModeTest, TwoLoadsOfOneBundleShareOneFetchAndBothCallBack) {
  int made = 0;
  prefab->CreatePrefab("Bundled/Crate", glm::vec3(0), [&](GameObject*) { ++made; });
  prefab->CreatePrefab("Bundled/Crate", glm::vec3(0), [&](GameObject*) { ++made; });
  Step(20);
  EXPECT_EQ(made, 2);
  // The bundle may go only after both callers have their asset; unloading it for the first would
  // leave the second without one.
  EXPECT_FALSE(bundle->HasBundle("Bundled2fCrate"));

  int missing = 0;
  prefab->CreatePrefab("Nowhere/Box", glm::vec3(0), [&](GameObject*) { ++missing; });
  prefab->CreatePrefab("Nowhere/Box", glm::vec3(0), [&](GameObject*) { ++missing; });
  Step(20);
  // A failed fetch ends both loads without calling back, so callers never receive a null object
  // here.
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(world.CountLines(LogType::Error, "Nowhere2fBox"), 1);  // one fetch, one error
}

// A load whose sequence is stopped before its bundle arrives leaves nothing behind: a load
// sharing its fetch still gets its asset, and later loads of that bundle still call back.
TEST_F(BundleModeTest, AStoppedLoadLeavesLaterLoadsOfItsBundleWorking) {
  const struct {
    const char* how;
    bool alongside;  // a second load shares the fetch
    std::function<void(MgrPrefab&)> stop;
  } ways[] = {
      {"routines stopped, alone", false, [](MgrPrefab& p) { p.StopAllRoutines(); }},
      {"routines stopped", true, [](MgrPrefab& p) { p.StopAllRoutines(); }},
      {"owner deactivated", true,
       [](MgrPrefab& p) {
         // Deactivating the object ends its routines and activating it again does not resume them,
         // so this stops the load just as StopAllRoutines does.
         p.gameObject().SetActive(false);
         p.gameObject().SetActive(true);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    int stopped = 0, shared = 0, later = 0;
    prefab->CreatePrefab("Bundled/Crate", glm::vec3(0), [&](GameObject*) { ++stopped; });
    std::function<void(std::shared_ptr<Prefab>)> take = [&](std::shared_ptr<Prefab> p) { shared += p != nullptr; };
    // This load runs as a routine of the bundle manager, not of the prefab manager, so stopping
    // the latter leaves it alive.
    if (way.alongside) bundle->StartRoutine(bundle->LoadAsset<Prefab>("Bundled2fCrate", "Bundled/Crate", take, true));
    way.stop(*prefab);
    // The stopped load gives up its share at once, before any frame runs: 2 pending loads become
    // 1, or 1 becomes 0 when it was alone.
    EXPECT_EQ(bundle->PendingLoads("Bundled2fCrate"), way.alongside ? 1 : 0);
    Step(20);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(shared, way.alongside ? 1 : 0);
    EXPECT_FALSE(bundle->HasBundle("Bundled2fCrate"));

    // A pending entry left behind by the stopped load would show up here, as a new load waiting on
    // a fetch that no longer runs.
    prefab->CreatePrefab("Bundled/Crate", glm::vec3(0), [&](GameObject*) { ++later; });
    Step(20);
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(bundle->HasBundle("Bundled2fCrate"));
    EXPECT_EQ(bundle->PendingLoads("Bundled2fCrate"), 0);
  }
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

TEST_F(BundleModeTest, ACopyWhoseParentWentIsNotMade) {
  GameObject* parent = world.CreateGameObject("Parent");
  bool called = false;
  prefab->CreatePrefab(parent, "Bundled/Crate", [&](GameObject*) { called = true; });
  world.DestroyImmediate(parent);  // gone before the bundle arrives
  Step(20);
  // The callback is skipped altogether rather than given null, and no copy is left without a
  // parent.
  EXPECT_FALSE(called);
  EXPECT_EQ(world.Find("Crate(Clone)"), nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "parent of \"Bundled/Crate\" is gone"));
}

TEST_F(BundleModeTest, LoadAssetForALoadedBundleCallsBackWithinTheCall) {
  // LoadBundle alone keeps the bundle in the table until someone unloads it.
  bundle->StartRoutine(bundle->LoadBundle("Bundled2fCrate"));
  Step(20);
  ASSERT_TRUE(bundle->HasBundle("Bundled2fCrate"));
  std::shared_ptr<Prefab> got;
  std::function<void(std::shared_ptr<Prefab>)> take = [&](std::shared_ptr<Prefab> p) { got = p; };
  // There is no Step before the check: with the bundle already in the table the routine reaches
  // its callback before it first waits. The final false keeps the bundle loaded afterwards, where
  // true would unload it.
  bundle->StartRoutine(bundle->LoadAsset<Prefab>("Bundled2fCrate", "Bundled/Crate", take, false));
  EXPECT_NE(got, nullptr);
  EXPECT_TRUE(bundle->HasBundle("Bundled2fCrate"));
  bundle->UnloadAll(true);
  EXPECT_FALSE(bundle->HasBundle("Bundled2fCrate"));
  bundle->UnloadAll(true);  // empty table: nothing
}

// Bundle names are escaped asset names; anything else could point outside the bundle folder.
TEST_F(BundleModeTest, OnlyEscapedBundleNamesBecomeAddresses) {
  for (const char* name : {"Bundled2fCrate", "a+b", "Car-Tyra.v2~(x)*", "c3a9"})
    EXPECT_EQ(bundle->AddressOf(name), bundle->bundleRoot() + name + ".bundle") << name;
  // The last entry is the raw UTF-8 bytes c3 a9 of an accented letter; the same letter in escaped
  // form, "c3a9", is accepted above.
  const char* refused[] = {"../Escape", "..\\Escape", "Lock/NumLockView", "", "a b", "100%", "x?y", "x#y", "\xc3\xa9"};
  for (const char* name : refused) {
    // Cleared for each name, so the single error counted below belongs to this name.
    world.ClearLines();
    EXPECT_EQ(bundle->AddressOf(name), "") << name;
    EXPECT_EQ(world.CountLines(LogType::Error, "not a bundle name"), 1) << name;
  }

  // A bundle just outside the folder is not reached through a name with "../".
  PackBundle(data.Path(), "Escape", CrateAssets());
  world.ClearLines();
  int made = 0;
  std::function<void(std::shared_ptr<Prefab>)> take = [&](std::shared_ptr<Prefab>) { ++made; };
  // From the Bundles folder this path would lead to the bundle just packed, so a count of 0 comes
  // from refusing the name and not from a missing file.
  bundle->StartRoutine(bundle->LoadAsset<Prefab>("../Escape", "Bundled/Crate", take, true));
  Step(20);
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(bundle->HasBundle("../Escape"));
  EXPECT_EQ(bundle->PendingLoads("../Escape"), 0);
  EXPECT_EQ(world.CountLines(LogType::Error), 1);
  EXPECT_TRUE(world.HasLine(LogType::Error, "../Escape"));
}

TEST_F(BundleModeTest, BundleSoundPlaysFromItsBundle) {
  AudioSource* started = nullptr;
  App::GetAudio()->PlayBundleSound("chime", [&](AudioSource* s) { started = s; }, false, 1);
  Step(20);
  ASSERT_NE(started, nullptr);
  // 20 frames take about 0.33 s at 60 a second, so the 0.5 s clip is still sounding, even though
  // its bundle has already been unloaded.
  EXPECT_TRUE(App::GetAudio()->IsPlaying("chime"));
  EXPECT_FALSE(bundle->HasBundle("chime"));
}

TEST(AppStartupTest, FirstRunIsRecordedOnceAcrossRuns) {
  TempFolder prefs("prefs");
  auto options = TestWorld::DefaultOptions();
  // Both worlds use this folder for their saved settings, which is how the second run learns of
  // the first.
  options.persistentFolder = prefs.Path().string();
  {
    TestWorld first(options);
    App::GetInstance();
    EXPECT_TRUE(App::FirstRun());
    // The stored value changes during the first run while FirstRun() still answers true, so the
    // answer is settled at startup and not read from the settings each time.
    EXPECT_EQ(Services(first).Settings().GetString("FirstRun", ""), "false");
  }
  TestWorld second(options);
  App::GetInstance();
  EXPECT_FALSE(App::FirstRun());
}

TEST(AppStartupTest, StoreAndPlatformDecideTheUpdateCallAndFrameRate) {
  {
    TestWorld world;
    App::GetInstance();
    EXPECT_FALSE(world.HasLine(LogType::Info, "HWCheckUpdate"));
    EXPECT_EQ(Services(world).App().TargetFrameRate(), -1);  // left to the engine on a desktop
  }
  TestWorld world;
  // Both overrides come before GetInstance, since the update call and the frame rate are decided
  // while the App is created.
  world.Statics<AppStatics>().exportOverride = ExportType::HuaWei;
  Services(world).App().SetPlatformOverride(RuntimePlatform::Android);
  App::GetInstance();
  EXPECT_TRUE(world.HasLine(LogType::Info, "HWCheckUpdate"));
  EXPECT_EQ(Services(world).App().TargetFrameRate(), 60);
}

TEST(AppStartupTest, ReviewOnlyForTheGoogleStore) {
  {
    TestWorld world;
    world.Statics<AppStatics>().exportOverride = ExportType::Apple;
    App::GetPrefab()->ShowInAppReview();
    // The review runs as a routine, so it needs a few frames before its log lines can be expected.
    world.StepFrames(3);
    EXPECT_TRUE(world.HasLine(LogType::Info, "CreatReviewView"));
    EXPECT_FALSE(world.HasLine(LogType::Info, "start: in app review"));
  }
  TestWorld world;
  App::GetPrefab()->ShowInAppReview();
  world.StepFrames(3);
  EXPECT_TRUE(world.HasLine(LogType::Info, "start: in app review"));
  EXPECT_TRUE(world.HasLine(LogType::Info, "requestFlowOperation open url "));  // no review facility on a desktop
}

}  // namespace
}  // namespace dino::test
