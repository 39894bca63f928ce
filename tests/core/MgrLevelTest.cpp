#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "assets/BundleTestKit.h"
#include "core/App.h"
#include "core/FadeScene.h"
#include "core/MgrBundle.h"
#include "core/MgrLevel.h"
#include "core/MgrPrefab.h"
#include "core/MgrTool.h"
#include "net/LoopbackServer.h"
#include "platform/assets/SceneManager.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace dino::test {
namespace {

// Samples, once a frame, which scene is up and how white the screen is.
struct Timeline {
  struct Sample {
    double time;
    std::string scene;
    float alpha;
  };
  std::vector<Sample> samples;

  // First time `scene` is up.
  double FirstSeen(const std::string& scene) const {
    for (auto& s : samples)
      if (s.scene == scene) return s.time;
    return -1;
  }
  double LastSeen(const std::string& scene) const {
    double t = -1;
    for (auto& s : samples)
      if (s.scene == scene) t = s.time;
    return t;
  }
};

class MgrLevelTest : public ::testing::Test {
 protected:
  MgrLevelTest() {
    world.Scenes().LoadScene("level_a");
    world.StepFrames(1);
    level = App::GetLevel();
  }
  void UseBundles() {
    Services(world).App().SetDataPath(data.Path());
    world.Statics<AppStatics>().assetOverride = AssetType::Bundle;
    App::GetInstance()->Awake();
    level->Awake();  // the bundle root follows the data folder
  }
  std::string PackScene(const std::string& name, const std::filesystem::path& folder = {}) {
    return PackBundle(folder.empty() ? data.Path() / "Bundles" : folder, name,
                      {{name, "scene", "Scenes/" + name + ".json",
                        R"([{"name": "SceneManager", "components": [{"type": "MgrScene"}]}, {"name": "FromBundle"}])", ""}});
  }
  float Alpha() {
    FadeScene* fade = world.Statics<FadeSceneStatics>().instance.Get();
    return fade ? fade->alpha() : 0.f;
  }
  void Run(double seconds) {
    const int frames = int(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      Services(world).WaitForTransfers(2);
      world.StepFrames(1);
      timeline.samples.push_back({world.time().time, world.ActiveScene().name, Alpha()});
    }
  }

  TempFolder data{"level data"};
  TestWorld world;
  MgrLevel* level = nullptr;
  Timeline timeline;
};

TEST_F(MgrLevelTest, UsualModeShowsLoadingForASecondBetweenTwoFadesAndEndsClear) {
  std::vector<std::string> released, requested;
  level->AddSceneReleasedListener([&](const std::string& n) { released.push_back(n); });
  level->AddLoadRequestedListener([&](const std::string& n) { requested.push_back(n); });
  const double start = world.time().time;
  ASSERT_TRUE(level->LoadLevel("level_b", 0, LevelLoadMode::LoadingCacheStreamFadeAsync));
  EXPECT_EQ(requested, std::vector<std::string>{"level_b"});
  EXPECT_FALSE(level->LoadLevel("title", 0, LevelLoadMode::Default)) << "one switch at a time";
  Run(3);
  double loading = timeline.FirstSeen("Loading") - start;
  double target = timeline.FirstSeen("level_b") - start;
  EXPECT_NEAR(loading, 0.3, 0.05) << "after the fade-out's 0.3 s";
  EXPECT_NEAR(target - loading, 1.3, 0.05) << "1 s shown, then 0.3 s under the second fade";
  EXPECT_EQ(released, std::vector<std::string>{"level_b"});
  EXPECT_EQ(world.ActiveScene().name, "level_b");
  EXPECT_EQ(Alpha(), 0.f) << "faded in at the end";
  EXPECT_FALSE(level->isLoading());
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

TEST_F(MgrLevelTest, FadeInVariantEndsFullyWhite) {
  ASSERT_TRUE(level->LoadLevel("level_b", 0, LevelLoadMode::LoadingCacheStreamFadeInAsync));
  Run(3);
  EXPECT_EQ(world.ActiveScene().name, "level_b");
  EXPECT_EQ(Alpha(), 1.f);
}

TEST_F(MgrLevelTest, ARequestIsAcceptedFromThreeTenthsAfterLoadingHasLoaded) {
  ASSERT_TRUE(level->LoadLevel("level_b", 0, LevelLoadMode::LoadingFadeAsync));
  Run(0.45);  // "Loading" is up since 0.3 s; busy until about 0.6 s
  ASSERT_EQ(world.ActiveScene().name, "Loading");
  EXPECT_FALSE(level->LoadLevel("title", 0, LevelLoadMode::FadeAsync))
      << "loading seen at " << timeline.FirstSeen("Loading") << " now " << world.time().time;
  Run(0.3);
  EXPECT_TRUE(level->LoadLevel("title", 0, LevelLoadMode::FadeAsync));
  Run(3);
  // The later request wins; the earlier run never puts its scene over it.
  EXPECT_EQ(timeline.FirstSeen("level_b"), -1);
  EXPECT_EQ(world.ActiveScene().name, "title");
}

TEST_F(MgrLevelTest, FadeTakesASixthOfASecondAndARestartJumpsToItsOwnStart) {
  FadeScene* fade = FadeScene::GetInstance();
  fade->FadeOut();
  world.StepSeconds(1.0 / 12);
  EXPECT_NEAR(fade->alpha(), 0.5f, 0.05f);
  world.StepSeconds(0.1);
  EXPECT_EQ(fade->alpha(), 1.f);
  fade->FadeOut();
  EXPECT_EQ(fade->alpha(), 0.f) << "a new fade starts from its own start alpha";
  fade->FadeIn();
  EXPECT_EQ(fade->alpha(), 1.f);
  world.time().timeScale = 0;
  world.StepSeconds(0.2);
  EXPECT_EQ(fade->alpha(), 0.f) << "fades run on real time";
  EXPECT_EQ(FadeScene::GetInstance(), fade);
  EXPECT_TRUE(fade->gameObject().scene()->persistent);
}

TEST_F(MgrLevelTest, ReleaseStopsDelayedCallsOfTheOldScene) {
  int ran = 0;
  GameObject* doomed = world.Find("Marker_level_a");
  ASSERT_NE(doomed, nullptr);
  App::GetTool()->DelayCall(0.5f, [&] { ++ran; });
  ASSERT_TRUE(level->LoadLevel("level_b", 0, LevelLoadMode::Default));
  Run(1.5);
  EXPECT_EQ(ran, 0) << "the switch stops MgrTool's sequences";
  EXPECT_EQ(world.ActiveScene().name, "level_b");
}

// The switch's release stops MgrTool's sequences, so an object the old scene asked
// MgrPrefab to destroy later (here one that survives the switch) is not destroyed in the
// next scene; and every UI sprite, texture and listener goes with the release, even on such
// an object, which itself stays.
TEST_F(MgrLevelTest, ReleaseCancelsDelayedDestroysAndTakesEveryUiPieceAway) {
  GameObject* keeper = world.CreateGameObject("Keeper");
  world.MarkPersistent(keeper);
  GameObject* badge = world.CreateGameObject("Badge", &keeper->transform());
  badge->AddComponent<UISprite>();
  badge->AddComponent<UITexture>();
  badge->AddComponent<UIEventListener>();
  Ref<GameObject> keeperRef(keeper);
  App::GetPrefab()->DestroyObject(keeper, 0.5f);
  ASSERT_TRUE(level->LoadLevel("level_b", 0, LevelLoadMode::Default));
  Run(1.5);
  ASSERT_EQ(world.ActiveScene().name, "level_b");
  EXPECT_TRUE(keeperRef) << "the delayed destroy went with the old scene";
  EXPECT_EQ(badge->GetComponent<UISprite>(), nullptr);
  EXPECT_EQ(badge->GetComponent<UITexture>(), nullptr);
  EXPECT_EQ(badge->GetComponent<UIEventListener>(), nullptr);

  // At once: nothing of them is left for the rest of the frame.
  badge->AddComponent<UISprite>();
  level->ReleaseCurrentScene();
  EXPECT_TRUE(world.FindObjectsOfType<UISprite>(true).empty());
}

// Loads of the released scene that are still waiting end empty: neither the one whose bundle
// is still being fetched nor the one asking a loaded bundle for its asset calls back, in
// that scene or the next; later loads of the same bundle work.
TEST_F(MgrLevelTest, LoadsInFlightAtTheReleaseEndWithoutTheirAsset) {
  UseBundles();
  PackBundle(data.Path() / "Bundles", "Bundled2fCrate", CrateAssets());
  MgrBundle* bundles = App::GetBundle();
  bundles->Awake();  // its bundle root follows the data folder too
  MgrPrefab* prefab = App::GetPrefab();
  int made = 0, taken = 0;
  prefab->CreatePrefab("Bundled/Crate", glm::vec3(0), [&](GameObject*) { ++made; });  // fetch under way
  bundles->StartRoutine(bundles->LoadBundle("Bundled2fCrate"));
  level->ReleaseCurrentScene();
  Run(0.5);
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(bundles->HasBundle("Bundled2fCrate")) << "a dropped fetch files nothing";
  EXPECT_EQ(world.Find("Crate(Clone)"), nullptr);

  bundles->StartRoutine(bundles->LoadBundle("Bundled2fCrate"));
  Run(0.5);
  ASSERT_TRUE(bundles->HasBundle("Bundled2fCrate"));
  std::function<void(std::shared_ptr<Prefab>)> take = [&](std::shared_ptr<Prefab> p) { taken += p != nullptr; };
  bundles->StartRoutine(bundles->LoadAssetAsync<Prefab>("Bundled2fCrate", "Bundled/Crate", take, true));
  level->ReleaseCurrentScene();
  Run(1);
  EXPECT_EQ(taken, 0);
  EXPECT_EQ(bundles->PendingLoads("Bundled2fCrate"), 0);

  prefab->CreatePrefab("Bundled/Crate", glm::vec3(0), [&](GameObject*) { ++made; });
  Run(0.5);
  EXPECT_EQ(made, 1) << "the bundle still loads after the switch";
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

// The download cache is cleared at every scene load, here while the switch's own cached
// fetch of its scene is still on the wire: that fetch still brings its scene.
TEST_F(MgrLevelTest, ClearingTheCacheWhileTheScenesFetchRunsLeavesItWhole) {
  UseBundles();
  TempFolder served{"served"};
  const std::string bytes = PackScene("served_yard", served.Path());
  std::atomic<bool> answered{false};
  LoopbackServer server;
  server.Server().Get("/served_yard.bundle", [&](const httplib::Request&, httplib::Response& res) {
    server.SleepUnlessStopping(std::chrono::milliseconds(3000));  // slow enough for the sanitizer build
    res.set_content(bytes, "application/octet-stream");
    answered = true;
  });
  server.Start();
  level->bundleRoot = server.Url("/");
  ASSERT_TRUE(level->LoadLevel("served_yard", 0, LevelLoadMode::LoadingCacheStreamFadeAsync));
  while (world.ActiveScene().name != "Loading" && world.time().time < 2) Run(1.0 / 60);
  ASSERT_EQ(world.ActiveScene().name, "Loading");
  EXPECT_FALSE(answered) << "the cache was cleared with the fetch still waiting";
  for (int i = 0; i < 3000 && !answered; ++i) Run(1.0 / 60);
  Run(3);
  EXPECT_EQ(world.ActiveScene().name, "served_yard");
  EXPECT_NE(world.Find("FromBundle"), nullptr);
  EXPECT_EQ(world.CountLines(LogType::Error), 0) << world.LinesOf(LogType::Error).front();
}

TEST_F(MgrLevelTest, UnknownSceneIsRefusedWithAnErrorAndNothingChanges) {
  EXPECT_FALSE(level->LoadLevel("no_such_scene", 0, LevelLoadMode::LoadingCacheStreamFadeAsync));
  EXPECT_TRUE(world.HasLine(LogType::Error, "no_such_scene"));
  EXPECT_FALSE(level->isLoading());
  EXPECT_TRUE(level->LoadLevel("level_b", 0, LevelLoadMode::Default));
}

// Each mode in both asset modes: where it ends and whether it ends white.
struct ModeCase {
  LevelLoadMode mode;
  bool bundles;
  bool passesLoading;
  float endAlpha;
};

std::ostream& operator<<(std::ostream& os, const ModeCase& c) {
  return os << EnumName(c.mode) << (c.bundles ? "_Bundle" : "_Resource");
}

class MgrLevelModeTest : public MgrLevelTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MgrLevelModeTest, EndsOnTheTargetScene) {
  const ModeCase& c = GetParam();
  if (c.bundles) {
    UseBundles();
    PackScene("bundled_yard");
  }
  const std::string target = c.bundles ? "bundled_yard" : "level_b";
  // Default and FadeAsync load by name even in bundle mode: give them a built-in scene.
  const bool fetches = c.mode != LevelLoadMode::Default && c.mode != LevelLoadMode::FadeAsync &&
                       c.mode != LevelLoadMode::LoadingFadeAsync;
  const std::string scene = (c.bundles && !fetches) ? "level_b" : target;
  ASSERT_TRUE(level->LoadLevel(scene, 0.1f, c.mode));
  Run(3.5);
  EXPECT_EQ(world.ActiveScene().name, scene);
  EXPECT_EQ(timeline.FirstSeen("Loading") != -1, c.passesLoading);
  EXPECT_FLOAT_EQ(Alpha(), c.endAlpha);
  EXPECT_FALSE(level->isLoading());
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
  if (c.bundles && fetches) {
    EXPECT_NE(world.Find("FromBundle"), nullptr);
  }
}

// The steps of each mode in the order they happen: fades out ("out") and in ("in"), the
// release, and the scene loads ("Loading", "target"); the same in both asset modes.
std::vector<std::string> ExpectedSteps(LevelLoadMode mode) {
  const std::vector<std::string> direct = {"release", "target"};
  const std::vector<std::string> faded = {"out", "release", "target", "in"};
  std::vector<std::string> viaLoading = {"out", "release", "Loading", "in", "out", "target", "in"};
  switch (mode) {
    case LevelLoadMode::Default:
    case LevelLoadMode::StreamAsync:
      return direct;
    case LevelLoadMode::FadeAsync:
    case LevelLoadMode::StreamFadeAsync:
      return faded;
    case LevelLoadMode::LoadingCacheStreamFadeInAsync:
      viaLoading.pop_back();  // ends white
      return viaLoading;
    default:
      return viaLoading;
  }
}

TEST_P(MgrLevelModeTest, StepsComeInTheirOrder) {
  const ModeCase& c = GetParam();
  if (c.bundles) {
    UseBundles();
    PackScene("bundled_yard");
  }
  const bool fetches = c.mode != LevelLoadMode::Default && c.mode != LevelLoadMode::FadeAsync &&
                       c.mode != LevelLoadMode::LoadingFadeAsync;
  const std::string scene = (c.bundles && fetches) ? "bundled_yard" : "level_b";
  std::vector<std::string> steps;
  level->AddSceneReleasedListener([&](const std::string&) { steps.push_back("release"); });
  world.Scenes().AddSceneLoaded(
      [&](const Scene& loaded) { steps.push_back(loaded.name == "Loading" ? "Loading" : "target"); });
  ASSERT_TRUE(level->LoadLevel(scene, 0.1f, c.mode));
  int direction = -1;  // no overlay yet reads as clear
  for (int frame = 0; frame < 210; ++frame) {
    Run(1.0 / 60);
    FadeScene* fade = world.Statics<FadeSceneStatics>().instance.Get();
    if (fade && fade->direction() != direction) {
      direction = fade->direction();
      steps.push_back(direction > 0 ? "out" : "in");
    }
  }
  EXPECT_EQ(steps, ExpectedSteps(c.mode));
}

INSTANTIATE_TEST_SUITE_P(
    AllModes, MgrLevelModeTest,
    ::testing::Values(ModeCase{LevelLoadMode::Default, false, false, 0},
                      ModeCase{LevelLoadMode::FadeAsync, false, false, 0},
                      ModeCase{LevelLoadMode::StreamAsync, false, false, 0},
                      ModeCase{LevelLoadMode::StreamFadeAsync, false, false, 0},
                      ModeCase{LevelLoadMode::LoadingFadeAsync, false, true, 0},
                      ModeCase{LevelLoadMode::LoadingStreamFadeAsync, false, true, 0},
                      ModeCase{LevelLoadMode::LoadingCacheStreamFadeAsync, false, true, 0},
                      ModeCase{LevelLoadMode::LoadingCacheStreamFadeInAsync, false, true, 1},
                      ModeCase{LevelLoadMode::Default, true, false, 0},
                      ModeCase{LevelLoadMode::FadeAsync, true, false, 0},
                      ModeCase{LevelLoadMode::StreamAsync, true, false, 0},
                      ModeCase{LevelLoadMode::StreamFadeAsync, true, false, 0},
                      ModeCase{LevelLoadMode::LoadingFadeAsync, true, true, 0},
                      ModeCase{LevelLoadMode::LoadingStreamFadeAsync, true, true, 0},
                      ModeCase{LevelLoadMode::LoadingCacheStreamFadeAsync, true, true, 0},
                      ModeCase{LevelLoadMode::LoadingCacheStreamFadeInAsync, true, true, 1}),
    [](const auto& info) {
      std::ostringstream os;
      os << info.param;
      return os.str();
    });

TEST_F(MgrLevelTest, FailedBundleFetchUncoversAndGoesToTheTitleOnce) {
  UseBundles();
  PackScene("title");
  // "broken" passes the existence check but is no bundle.
  WriteBytes(data.Path() / "Bundles" / ("broken" + std::string(BundleArchive::kFileExtension)), "not a zip");
  ASSERT_TRUE(level->LoadLevel("broken", 0, LevelLoadMode::LoadingCacheStreamFadeAsync));
  Run(4);
  EXPECT_TRUE(world.HasLine(LogType::Error, "broken"));
  EXPECT_EQ(world.ActiveScene().name, "title");
  EXPECT_EQ(Alpha(), 0.f);
  EXPECT_FALSE(level->isLoading());
}

// A scene that exists but will not load (here an unknown component) does not leave the
// switch busy on a released or white screen: the error is logged and the title comes.
TEST_F(MgrLevelTest, ASceneThatWillNotLoadEndsOnTheTitle) {
  const char* broken = R"([{"name": "A", "components": [{"type": "NoSuchComponent"}]}])";
  const struct {
    LevelLoadMode mode;
    bool bundles;
  } cases[] = {{LevelLoadMode::Default, false},
               {LevelLoadMode::FadeAsync, false},
               {LevelLoadMode::LoadingFadeAsync, false},
               {LevelLoadMode::LoadingCacheStreamFadeAsync, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.mode));
    if (c.bundles) {
      UseBundles();
      PackScene("title");
      PackBundle(data.Path() / "Bundles", "broken", {{"broken", "scene", "Scenes/broken.json", broken, ""}});
    } else {
      world.Scenes().RegisterScene("broken", broken, "broken.json");
    }
    world.ClearLines();
    ASSERT_TRUE(level->LoadLevel("broken", 0, c.mode));
    Run(4);
    EXPECT_TRUE(world.HasLine(LogType::Error, "cannot load scene 'broken'"));
    EXPECT_EQ(world.ActiveScene().name, "title");
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_FALSE(level->isLoading());
    world.Scenes().UnregisterScene("broken");
  }
}

TEST_F(MgrLevelTest, HeldLoadOfASupersededRunIsTakenBack) {
  UseBundles();
  PackScene("bundled_yard");
  ASSERT_TRUE(level->LoadLevel("bundled_yard", 0, LevelLoadMode::LoadingCacheStreamFadeAsync));
  Run(0.7);  // "Loading" up and busy cleared; the held load may be waiting for its fade
  ASSERT_TRUE(level->LoadLevel("level_b", 0, LevelLoadMode::Default));
  Run(3);
  EXPECT_EQ(world.ActiveScene().name, "level_b");
  EXPECT_EQ(world.Find("FromBundle"), nullptr);
  EXPECT_FALSE(world.Scenes().IsLoading()) << "no load left hanging";
}

}  // namespace
}  // namespace dino::test
