/*
 * Drives the splash, logo and back-key components in a simulated world and checks which scene
 * switches get requested and when. The fixture loads level_a, steps one frame, then records what
 * the level manager's request listener reports; tests add components, step time and read that
 * list. A test that calls LoadLevel itself puts its own request at index 0, so the component's
 * request is the one at index 1. An injected key stays down until Back(false) is called.
 */
#include <gtest/gtest.h>

#include "core/App.h"
#include "core/Logo.h"
#include "core/MgrLevel.h"
#include "core/QuitApp.h"
#include "core/SplashScreen.h"
#include "platform/assets/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UIRoot.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// Scene switches as the switcher is asked for them: (time, scene).
class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    world.Scenes().LoadScene("level_a");
    world.StepFrames(1);
    level = App::GetLevel();
    // The time is taken when the request is raised, not when the scene becomes active, so a test
    // can subtract its own start time.
    level->AddLoadRequestedListener([this](const std::string& n) { requests.push_back({world.time().time, n}); });
  }
  void Back(bool down) { world.GetSystem<InputSystem>()->InjectKey(SDL_SCANCODE_ESCAPE, down); }
  QuitApp* AddBack(BackType type, const std::string& levelName) {
    auto* back = world.CreateGameObject("QuitApp")->AddComponent<QuitApp>();
    back->backType = type;
    back->LevelName = levelName;
    return back;
  }

  TestWorld world;
  MgrLevel* level = nullptr;
  std::vector<std::pair<double, std::string>> requests;
};

TEST_F(StartupTest, SplashAsksForTheLogoSceneAfterItsBrandTimeline) {
  GameObject* plim = world.CreateGameObject("Plim");
  plim->transform().SetLocalPosition({0, 3, 0});
  auto* splash = world.CreateGameObject("Splash")->AddComponent<SplashScreen>();
  splash->plim = Ref<GameObject>(plim);
  const double start = world.time().time;
  // The two steps bracket the expected 4.1 s: 4.0 s is still too early, 4.2 s is just past it.
  world.StepSeconds(4.0);
  EXPECT_TRUE(requests.empty());
  world.StepSeconds(0.2);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].second, "logo");
  EXPECT_NEAR(requests[0].first - start, 4.1, 0.04);
  EXPECT_NEAR(plim->transform().localPosition().y, 3 - 15, 1e-3) << "dropped by 15 in its parent";
  world.StepSeconds(0.2);
  EXPECT_EQ(world.ActiveScene().name, "logo") << "0.1 s after the request";
}

TEST_F(StartupTest, LogoWithoutItsSoundWaitsForTheSwitcherAndSwitchesOnce) {
  // This load passes through the same listener, so requests[0] is "logo" and the switch to the
  // title becomes requests[1].
  ASSERT_TRUE(level->LoadLevel("logo", 0, LevelLoadMode::Default));
  world.StepFrames(3);
  ASSERT_EQ(world.ActiveScene().name, "logo");
  ASSERT_TRUE(level->isLoading()) << "busy for 0.3 s after the logo scene loaded";
  GameObject* button = world.CreateGameObject("Button");
  auto* logo = world.CreateGameObject("Logo")->AddComponent<Logo>();
  logo->button = Ref<GameObject>(button);
  world.StepFrames(2);
  logo->GoToTitle(button);  // a tap on top of the sound's end
  world.StepSeconds(2);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].second, "title");
  EXPECT_EQ(world.ActiveScene().name, "title");
}

TEST_F(StartupTest, BackKeyWaitsWhileTheSwitcherIsBusyThenActsOnce) {
  ASSERT_TRUE(level->LoadLevel("level_b", 0, LevelLoadMode::Default));
  world.StepFrames(3);
  AddBack(BackType::Title, "title");
  Back(true);
  world.StepFrames(2);
  EXPECT_EQ(requests.size(), 1u) << "refused while busy";
  // The key is still down from before, so the refused press is served once the switcher is free
  // again.
  world.StepSeconds(0.4);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].second, "title");
  // Three more seconds with the key down would expose a handler that asks again.
  world.StepSeconds(3);
  EXPECT_EQ(requests.size(), 2u) << "the accepted switch took the back key away";
  EXPECT_EQ(world.ActiveScene().name, "title");
}

TEST_F(StartupTest, BackKeyHeldThroughASwitchDoesNotActOnArrival) {
  AddBack(BackType::Title, "level_b");
  Back(true);
  world.StepFrames(2);
  ASSERT_EQ(requests.size(), 1u);
  world.StepSeconds(3);  // held all along
  ASSERT_EQ(world.ActiveScene().name, "level_b");
  AddBack(BackType::Quit, "title");  // the new scene's handler
  world.StepSeconds(0.5);
  EXPECT_FALSE(world.QuitRequested());
  // Release and press each get a frame of their own, so that the input system sees the key go up
  // and then down again.
  Back(false);
  world.StepFrames(1);
  Back(true);
  world.StepFrames(1);
  EXPECT_TRUE(world.QuitRequested()) << "a press that began here";
}

TEST_F(StartupTest, LeaveDialogOpensOnceUnderTheUIRoot) {
  world.CreateGameObject("UI Root")->AddComponent<UIRoot>();
  QuitApp* back = AddBack(BackType::EXP, "choosecar");
  Back(true);
  // Half a second of holding spans many frames; a handler that opened a dialog on each of them
  // would leave several pages.
  world.StepSeconds(0.5);
  ASSERT_NE(back->page(), nullptr);
  int pages = 0;
  // Looks only at direct children of root objects, so a dialog that was itself a root would not be
  // counted.
  for (GameObject* o : world.RootObjects())
    for (auto* c : o->transform().children()) pages += c->gameObject().name.starts_with("ConfirmView");
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(requests.empty());
}

TEST_F(StartupTest, LeaveDialogCancelledWhileTheKeyIsStillHeldOpensNoOther) {
  world.CreateGameObject("UI Root")->AddComponent<UIRoot>();
  QuitApp* back = AddBack(BackType::EXP, "title");
  Back(true);
  world.StepFrames(2);
  ASSERT_NE(back->page(), nullptr);
  world.Destroy(back->page());  // cancelled with a tap, the key still down
  world.StepSeconds(0.5);
  EXPECT_EQ(back->page(), nullptr);
  Back(false);
  world.StepFrames(1);
  Back(true);
  world.StepFrames(1);
  EXPECT_NE(back->page(), nullptr) << "a new press opens it again";
}

TEST_F(StartupTest, LeaveDialogWithoutUIRootLogsAndOpensNothing) {
  QuitApp* back = AddBack(BackType::EXP, "title");
  Back(true);
  // The key is held for three frames, yet one error line is expected, not one per frame.
  world.StepFrames(3);
  EXPECT_EQ(back->page(), nullptr);
  EXPECT_EQ(world.CountLines(LogType::Error, "no UI root"), 1);
}

}  // namespace
}  // namespace dino::test
