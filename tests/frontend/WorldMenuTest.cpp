/*
 * Exercises the world menu: its six buttons, the delayed switch to a tutorial, and the two
 * decorations, the ball gun and the bubbles. A tap has effects in two stages, some at once (the
 * recorded world, the sound, the popping button) and some half a second later (the music release
 * and the scene request), and the tests look on both sides of that gap. The refused switch is
 * tested in a world of its own, because it needs a scene folder with one tutorial left out.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "frontend/ChooseSceneManager.h"
#include "frontend/ChooseScenePanel.h"
#include "frontend/MenuTestKit.h"
#include "platform/assets/SceneManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TempFolder.h"
#include "support/UiInjection.h"

namespace dino::test {
namespace {

constexpr double kFrame = TestWorld::kFrame;

// A world whose tutorial scene is there: a stand-in registered for the ice-mountain world.
class WorldMenuTest : public ::testing::Test {
 protected:
  WorldMenuTest() : world(ShippedMenuOptions()), rec(world) {
    // Registered only when the scene is absent, so a real tutorial is used where there is one.
    // Without either, the switch would be refused and the tap test would find no request.
    if (!world.Scenes().Exists("icemountainthemeteach"))
      world.Scenes().RegisterScene("icemountainthemeteach",
                                   R"([{"name": "MgrScene", "components": [{"type": "MgrScene"}]}])", "test");
    world.Scenes().LoadScene("choosescene");
    world.StepFrames(1);
    rec.Listen();
    rec.Note();
    manager = world.FindObjectOfType<ChooseSceneManager>();
    panel = world.FindObjectOfType<ChooseScenePanel>();
  }
  GameObject* Button(const char* name) { return world.Find(std::string("Worlds/") + name); }
  // Returns -1 when the holder itself is missing, to tell that apart from a holder with no
  // bubbles.
  int Bubbles() {
    GameObject* holder = world.Find("Bubbles");
    return holder ? holder->transform().childCount() : -1;
  }

  TestWorld world;
  MenuRecorder rec;
  ChooseSceneManager* manager = nullptr;
  ChooseScenePanel* panel = nullptr;
};

TEST_F(WorldMenuTest, SixWorldButtonsNamedAfterTheirWorlds) {
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->sceneBtns.size(), 6u);
  // A set, so that two buttons with the same world would leave fewer than six entries.
  std::set<int> worlds;
  for (auto& b : manager->sceneBtns) {
    ASSERT_TRUE(b);
    // The button's name is its link to the world: it must match a ThemeType name exactly, so
    // renaming either side alone breaks this.
    auto theme = EnumFromName<ThemeType>(b->name);
    ASSERT_TRUE(theme.has_value()) << b->name;
    worlds.insert(static_cast<int>(*theme));
    EXPECT_NE(b->GetComponent<TweenScale>(), nullptr) << b->name;
  }
  EXPECT_EQ(worlds.size(), 6u);
  EXPECT_EQ(rec.Count("transition"), 1);
  EXPECT_EQ(rec.Count("bgm_logo"), 1);
}

TEST_F(WorldMenuTest, TheFirstTapRecordsTheWorldReleasesTheMusicAndLoadsItsTutorial) {
  MgrAudio* audio = App::GetAudio();
  ASSERT_NE(audio->GetSource("bgm_logo"), nullptr);
  // Taps count at once, without waiting for the camera; a real tap through the UI.
  ASSERT_TRUE(ClickObject(world, "Worlds/icemountaintheme"));
  const double tap = world.time().time;
  rec.Note();
  // The later checks show that this tap is dropped whole: the recorded world, the press sound and
  // the button's scale stay as the first tap left them.
  Click(Button("boattheme"));  // a second world right after
  rec.Note();
  EXPECT_EQ(App::GetData()->nowThemeType, ThemeType::icemountaintheme);
  EXPECT_EQ(rec.Count("press"), 1);
  EXPECT_LT(Button("icemountaintheme")->transform().localScale().x, 0.99f) << "popping with its scale tween";
  EXPECT_FLOAT_EQ(Button("boattheme")->transform().localScale().x, 1);
  // Ends two frames short of the half second, where nothing may have been released or requested;
  // the three frames after it end one frame past it.
  rec.Step(0.5 - 2 * kFrame);
  EXPECT_NE(audio->GetSource("bgm_logo"), nullptr);
  EXPECT_TRUE(rec.requests.empty());
  rec.Step(3 * kFrame);
  EXPECT_EQ(audio->GetSource("bgm_logo"), nullptr) << "released just before the switch";
  ASSERT_EQ(rec.requests.size(), 1u);
  EXPECT_EQ(rec.requests[0].clip, "icemountainthemeteach");
  EXPECT_NEAR(rec.requests[0].time - tap, 0.5, 1.5 * kFrame);
}

// A world whose tutorial is not there (the shipped scenes without the seabed tutorial): the
// switcher refuses, the menu goes on.
TEST(WorldMenuWithoutATutorialTest, TheSwitchIsRefusedAndTheMenuStaysUsable) {
  namespace fs = std::filesystem;
  TempFolder scenes("scenes");
  // Works on a copy, so the shipped folder stays untouched while one tutorial is missing.
  for (auto& entry : fs::directory_iterator(std::string(DINO_ASSET_DIR) + "/Scenes"))
    if (entry.path().filename() != "seabedthemeteach.json") fs::copy(entry.path(), scenes.Path() / entry.path().filename());
  auto options = ShippedMenuOptions();
  options.sceneFolder = scenes.Path().string();
  TestWorld world(options);
  MenuRecorder rec(world);
  world.Scenes().LoadScene("choosescene");
  world.StepFrames(1);
  rec.Listen();
  auto button = [&](const char* name) { return world.Find(std::string("Worlds/") + name); };
  ASSERT_NE(button("seabedtheme"), nullptr);
  Click(button("seabedtheme"));
  // Longer than the 0.5 s between a tap and its switch, so the refusal has happened by now.
  rec.Step(0.6);
  EXPECT_TRUE(world.HasLine(LogType::Error, "seabedthemeteach"));
  EXPECT_TRUE(rec.requests.empty());
  // The choice must be undone after a refusal; otherwise the tap on the ice mountain below would
  // be ignored as a second one.
  EXPECT_FALSE(world.FindObjectOfType<ChooseSceneManager>()->sceneChosen);
  EXPECT_NE(App::GetAudio()->GetSource("bgm_logo"), nullptr) << "the menu music plays again";
  Click(button("icemountaintheme"));
  rec.Step(0.6);
  ASSERT_EQ(rec.requests.size(), 1u);
  EXPECT_EQ(rec.requests[0].clip, "icemountainthemeteach");
}

TEST_F(WorldMenuTest, TheGunShootsTheBallUntilItReachesThePit) {
  ASSERT_NE(panel, nullptr);
  // The object is kept in a local pointer because the panel drops its own reference once the ball
  // reaches the pit.
  GameObject* ball = panel->ball.Get();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->name, "propBall");
  EXPECT_EQ(ball->layer, world.Layers().NameToLayer("PlatChip"));
  EXPECT_FLOAT_EQ(ball->transform().localScale().x, 0.15f);
  EXPECT_FALSE(ball->activeSelf());
  auto* gun = panel->gunAnim->State();
  // Just past the 5 s mark: the shot animation has begun, but the ball stays hidden until it has
  // played.
  rec.Step(5.0 + 2 * kFrame);
  ASSERT_NE(gun->GetCurrent(0), nullptr);
  EXPECT_EQ(gun->GetCurrent(0)->Name(), "1") << "5 s after the start";
  EXPECT_FALSE(ball->activeSelf());
  double waited = 0;
  // Counts frames until the ball appears. The limit of one second makes a shot that never comes
  // fail at the check below instead of looping forever.
  while (!ball->activeSelf() && waited < 1) {
    rec.Step(kFrame);
    waited += kFrame;
  }
  ASSERT_TRUE(ball->activeSelf());
  EXPECT_NEAR(waited, 0.8, 3 * kFrame) << "the gun's animation first";
  const glm::vec3 muzzle = panel->gunPos->position();
  EXPECT_LT(glm::distance(ball->transform().position(), muzzle), 0.5f);
  rec.Step(1.0);
  EXPECT_GT(ball->transform().position().x, muzzle.x + 3) << "flying right";
  rec.Step(3.0);
  EXPECT_GT(ball->transform().position().y, -5.3f) << "on the beach, not through it";

  // The ball reaches the pit: it is gone and the gun stays quiet.
  GameObject* pit = world.Find("Beach/Pit");
  auto* body = ball->GetComponent<Rigidbody2D>();
  // The flight is stopped first, so the ball drops onto the pit from 0.6 above it and does not
  // sail past.
  body->SetVelocity({0, 0});
  ball->transform().SetPosition(pit->transform().position() + glm::vec3(0, 0.6f, 0));
  rec.Step(1.0);
  // The ball is only deactivated, not destroyed, so it can still be asked about its state, while
  // the panel's reference is empty.
  EXPECT_FALSE(ball->activeSelf());
  EXPECT_FALSE(panel->ball);
  // A replayed animation would begin a new track entry at time zero. Growth by the full 15 s
  // therefore shows that the same entry has run on, over a span three times the first 5 s wait.
  const float gunTime = gun->GetCurrent(0)->trackTime;
  rec.Step(15);
  EXPECT_NEAR(gun->GetCurrent(0)->trackTime, gunTime + 15, 0.05) << "the shot animation was not played again";
  EXPECT_FALSE(ball->activeSelf());
}

TEST_F(WorldMenuTest, BubblesRiseToTheSkysEdgeAndASecondStartDoesNotDoubleThem) {
  rec.Step(20);
  // After 20 s this count serves as the baseline. It is at least 5, so emitters running twice
  // would give about 10, beyond the allowed 5 + 3; the margin of three covers ordinary variation
  // between moments.
  const int steady = Bubbles();
  EXPECT_GT(steady, 4);
  panel->StartPanel();
  rec.Step(20);
  EXPECT_LE(Bubbles(), steady + 3) << "the emitters run once";
  // None flies away forever: each reaches the edge and goes.
  for (Transform* b : world.Find("Bubbles")->transform().children()) EXPECT_LT(b->position().y, 10.5f);
}

}  // namespace
}  // namespace dino::test
