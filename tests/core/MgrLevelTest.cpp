#include <gtest/gtest.h>

#include "assets/BundleTestKit.h"
#include "core/App.h"
#include "core/FadeScene.h"
#include "core/MgrLevel.h"
#include "core/MgrTool.h"
#include "platform/assets/SceneManager.h"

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
  void PackScene(const std::string& name) {
    PackBundle(data.Path() / "Bundles", name,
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
