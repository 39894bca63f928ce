// The start-up as a player gets it from the shipped scenes: the brand splash, the logo and the
// title with their visit events; and where the back key of every shipped scene leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/ShippedWorld.h"
#include "core/App.h"
#include "core/MgrLevel.h"
#include "core/QuitApp.h"
#include "frontend/ConfirmView.h"
#include "frontend/SceneAnalytics.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioClip.h"
#include "support/AnalyticsEvents.h"
#include "support/InputInjection.h"
#include "support/UiInjection.h"

namespace dino::test {
namespace {

namespace fs = std::filesystem;

struct Stamp {
  double time;
  std::string scene;
};

// Scene loads and switch requests as they happen, from a shipped start scene on.
class StartupRun {
 public:
  explicit StartupRun(ShippedWorld& world, const std::string& start) : world_(world) {
    world.Scenes().AddSceneLoaded([this](const Scene& s) { loads.push_back({world_.time().time, s.name}); });
    world.Scenes().LoadScene(start);
    world.StepFrames(1);
    MgrLevel* level = App::GetLevel();
    EXPECT_NE(level, nullptr);
    if (level) level->AddLoadRequestedListener([this](const std::string& n) { requests.push_back({world_.time().time, n}); });
  }
  // Steps until the scene is the active one (at most `limit` seconds); false when it never is.
  bool RunUntil(const std::string& scene, double limit) {
    for (double t = 0; t < limit; t += TestWorld::kFrame) {
      if (world_.ActiveScene().name == scene) return true;
      world_.StepFrames(1);
    }
    return world_.ActiveScene().name == scene;
  }
  int Loads(const std::string& scene) const {
    return static_cast<int>(std::count_if(loads.begin(), loads.end(), [&](const Stamp& s) { return s.scene == scene; }));
  }
  // Through the switcher, as the splash goes to the logo.
  bool SwitchTo(const std::string& scene) {
    MgrLevel* level = App::GetLevel();
    return level && level->LoadLevel(scene, 0.1f, LevelLoadMode::StreamAsync) && RunUntil(scene, 1);
  }
  double LoadTime(const std::string& scene) const {
    for (const Stamp& s : loads)
      if (s.scene == scene) return s.time;
    return -1;
  }
  double RequestTime(const std::string& scene) const {
    for (const Stamp& s : requests)
      if (s.scene == scene) return s.time;
    return -1;
  }
  int Requests(const std::string& scene) const {
    return static_cast<int>(
        std::count_if(requests.begin(), requests.end(), [&](const Stamp& s) { return s.scene == scene; }));
  }
  std::vector<Stamp> loads, requests;

 private:
  ShippedWorld& world_;
};

constexpr double kFrameSlack = 2.5 * TestWorld::kFrame;

TEST(StartupScenesTest, SplashAsksForTheLogoAfterItsBrandSoundsAndTheLogoLeadsToTheTitle) {
  ShippedWorld world;
  StartupRun run(world, "splash");
  ASSERT_EQ(run.loads.size(), 1u);
  const double start = run.loads[0].time;
  GameObject* plim = world.Find("UI Root/Plim");
  ASSERT_NE(plim, nullptr);
  const float restY = plim->transform().localPosition().y;

  world.StepSeconds(4.0);
  EXPECT_TRUE(run.requests.empty()) << "nothing before the five sounds and the drop are over";
  world.StepSeconds(0.12);
  ASSERT_EQ(run.requests.size(), 1u);
  EXPECT_EQ(run.requests[0].scene, "logo");
  EXPECT_NEAR(run.requests[0].time - start, 4.1, kFrameSlack);
  EXPECT_NEAR(plim->transform().localPosition().y, restY - 15, 0.01) << "the brand logo dropped by 15";

  ASSERT_TRUE(run.RunUntil("logo", 0.5));
  EXPECT_NEAR(run.loads[1].time - run.requests[0].time, 0.1, kFrameSlack) << "the switch waits 0.1 s";

  // Left alone, the logo goes on to the title when its sound has played.
  auto animate = world.Assets().Load<AudioClip>("Audios/animate");
  ASSERT_NE(animate, nullptr);
  ASSERT_TRUE(run.RunUntil("title", animate->length() + 2));
  ASSERT_EQ(run.Requests("title"), 1);
  const double logoStart = run.loads[1].time;
  EXPECT_NEAR(run.requests[1].time - logoStart, animate->length(), 0.05);
  EXPECT_EQ(run.Loads("title"), 1);

  // Each scene counted its visit, in order.
  EXPECT_EQ(AnalyticsEvents(world),
            (std::vector<std::string>{"Enter_splash", "Exit_splash", "Enter_logo", "Exit_logo", "Enter_title"}));
  EXPECT_EQ(world.CountLines(LogType::Error), 0) << world.LinesOf(LogType::Error)[0];
  EXPECT_EQ(world.CountLines(LogType::Warning), 0) << world.LinesOf(LogType::Warning)[0];
}

TEST(StartupScenesTest, ATapOnTheLogoSwitchesOnceWhenEverItComes) {
  ShippedWorld probe;
  auto animate = probe.Assets().Load<AudioClip>("Audios/animate");
  ASSERT_NE(animate, nullptr);
  struct Case {
    const char* name;
    double tapAt;          // seconds after the logo scene loaded
    double requestAfter;   // when the title is asked for
  };
  const Case cases[] = {
      // The switcher is still busy with the logo scene for 0.3 s: the tap waits for it.
      {"while the switcher is busy", 0.1, MgrLevel::kBusyAfterLoad},
      {"mid-sound", 0.6, 0.6},
      // The tap and the end of the sound come together: still one switch.
      {"just before the sound ends", animate->length() - 2 * TestWorld::kFrame,
       animate->length() - 2 * TestWorld::kFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShippedWorld world;
    StartupRun run(world, "Loading");
    ASSERT_TRUE(run.SwitchTo("logo"));
    const double start = run.LoadTime("logo");
    world.StepSeconds(c.tapAt - (world.time().time - start) - TestWorld::kFrame);
    ASSERT_TRUE(ClickObject(world, "UI Root/Button"));  // a tap anywhere on the screen
    ASSERT_TRUE(run.RunUntil("title", animate->length() + 2));
    world.StepSeconds(1);
    ASSERT_EQ(run.Requests("title"), 1);
    EXPECT_NEAR(run.RequestTime("title") - start, c.requestAfter, kFrameSlack);
    EXPECT_EQ(run.Loads("title"), 1);
  }
}

// Where the back key of each shipped scene leads, as its QuitApp says: the start-up screens
// and the title leave the app; the menus go home to the title; the tutorial and the match ask
// first with the leave dialog, whose tick goes home and whose cross plays on. "Loading" has no
// back key, so no second switch can start in the middle of one.
TEST(StartupScenesTest, BackKeyOfEveryShippedScene) {
  enum class Back { Quits, ToTitle, AsksFirst, Nothing };
  struct Case {
    const char* scene;
    Back back;
  };
  const Case cases[] = {{"splash", Back::Quits},
                        {"logo", Back::Quits},
                        {"title", Back::Quits},
                        {"choosecar", Back::ToTitle},
                        {"choosescene", Back::ToTitle},
                        {"icemountainthemeteach", Back::AsksFirst},
                        {"icemountaintheme", Back::AsksFirst},
                        {"boatthemeteach", Back::AsksFirst},
                        {"boattheme", Back::AsksFirst},
                        {"springthemeteach", Back::AsksFirst},
                        {"springtheme", Back::AsksFirst},
                        {"indianthemeteach", Back::AsksFirst},
                        {"indiantheme", Back::AsksFirst},
                        {"spacethemeteach", Back::AsksFirst},
                        {"spacetheme", Back::AsksFirst},
                        {"seabedthemeteach", Back::AsksFirst},
                        {"seabedtheme", Back::AsksFirst},
                        {"Loading", Back::Nothing}};
  for (auto& entry : fs::directory_iterator(fs::path(DINO_ASSET_DIR) / "Scenes")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) { return c.scene == name; }))
        << "no row for the scene " << name;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    ShippedWorld world;
    world.GetSystem<RenderSystem>()->SetDrawing(false);  // taps need the layout, not the pixels
    StartupRun run(world, c.scene);
    world.StepSeconds(0.1);
    const size_t requestsBefore = run.requests.size();
    PressBack(world);
    world.StepFrames(2);
    EXPECT_EQ(world.QuitRequested(), c.back == Back::Quits);
    switch (c.back) {
      case Back::Quits:
      case Back::Nothing:
        EXPECT_EQ(run.requests.size(), requestsBefore) << "the back key asks for no switch here";
        break;
      case Back::ToTitle:
        ASSERT_TRUE(run.RunUntil("title", 5)) << "still in " << world.ActiveScene().name;
        EXPECT_EQ(run.Requests("title"), 1);
        EXPECT_EQ(run.Loads("title"), 1);
        break;
      case Back::AsksFirst: {
        auto* dialog = world.FindObjectOfType<ConfirmView>();
        ASSERT_NE(dialog, nullptr) << "the back key opens the leave dialog";
        EXPECT_EQ(world.time().timeScale, 0) << "the game stops behind it";
        ASSERT_TRUE(ClickObject(world, dialog->closeButton.Get()));
        world.StepFrames(1);
        EXPECT_EQ(world.FindObjectOfType<ConfirmView>(), nullptr);
        EXPECT_EQ(world.time().timeScale, 1) << "the cross plays on";
        const double before = world.time().time;
        world.StepSeconds(0.5);
        EXPECT_NEAR(world.time().time - before, 0.5, kFrameSlack) << "the game runs again";
        EXPECT_EQ(run.requests.size(), requestsBefore);

        PressBack(world);
        world.StepFrames(2);
        dialog = world.FindObjectOfType<ConfirmView>();
        ASSERT_NE(dialog, nullptr) << "the back key asks again";
        ASSERT_TRUE(ClickObject(world, dialog->trueButton.Get()));
        ASSERT_TRUE(run.RunUntil("title", 5)) << "still in " << world.ActiveScene().name;
        EXPECT_EQ(run.Requests("title"), 1);
        EXPECT_EQ(run.Loads("title"), 1);
        EXPECT_EQ(world.time().timeScale, 1);
        break;
      }
    }
  }
}

// The rules every shipped scene keeps: one scene manager, one UI root, one visit counter,
// and its back key on an object of its own ("Loading" has none).
TEST(StartupScenesTest, EveryShippedSceneHasItsManagersBackKeyAndVisitCounter) {
  fs::path folder = fs::path(DINO_ASSET_DIR) / "Scenes";
  for (auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ShippedWorld world;
    world.Scenes().LoadScene(name);
    world.StepFrames(1);
    ASSERT_EQ(world.ActiveScene().name, name);
    EXPECT_EQ(world.FindObjectsOfType<SceneAnalytics>(true).size(), 1u);
    auto backKeys = world.FindObjectsOfType<QuitApp>(true);
    if (name == "Loading") {
      EXPECT_TRUE(backKeys.empty());
      continue;
    }
    ASSERT_EQ(backKeys.size(), 1u);
    GameObject& holder = backKeys[0]->gameObject();
    int others = 0;
    for (auto& c : holder.Components()) others += !dynamic_cast<Transform*>(c.get()) && c.get() != backKeys[0];
    EXPECT_EQ(others, 0) << "the back key's object holds nothing else";
    EXPECT_EQ(holder.transform().childCount(), 0);
  }
}

}  // namespace
}  // namespace dino::test
