/*
 * Runs the title screen, the Home button and the screen dim against a simulated clock. The title
 * and Home tests step time through MenuRecorder and compare the sounds and scene requests it
 * collected with the expected moments, allowing about a frame and a half of slack. Time moves only
 * when a test steps it, so each check depends on the sum of the steps before it, and changing one
 * step shifts all later checks of that test. The dim test needs no recorder: it builds a small UI
 * for each screen shape and measures the result after one frame.
 */
#include <gtest/gtest.h>

#include "core/MgrAudio.h"
#include "frontend/Home.h"
#include "frontend/MenuTestKit.h"
#include "frontend/ScreenMask.h"
#include "frontend/Title.h"
#include "platform/assets/SceneManager.h"
#include "platform/services/PlatformServices.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITweener.h"

namespace dino::test {
namespace {

constexpr double kFrame = TestWorld::kFrame;

class TitleTest : public ::testing::Test {
 protected:
  TitleTest() : world(ShippedMenuOptions()), rec(world) {}
  // The language is set before the scene loads, so the title already starts with it. Can be called
  // again within a test to enter the title anew.
  void LoadTitle(SystemLanguage language = SystemLanguage::English) {
    world.GetSystem<PlatformServices>()->App().SetLanguageOverride(language);
    world.Scenes().LoadScene("title");
    world.StepFrames(1);
    start = world.time().time;
    rec.Listen();
    rec.Note();
  }
  GameObject* Find(const char* path) { return FindAny(world, path); }

  TestWorld world;
  MenuRecorder rec;
  double start = 0;
};

// The intro, from the scene start: the pair shows at 0.5 s with "appear", "logo" plays at
// 0.7 s, the title of the language shows at 1.3 s, the voices come at 2.0 s and the play
// button slides in from 2.3 s.
TEST_F(TitleTest, IntroPlaysItsTimelineAndShowsTheTitleOfTheLanguage) {
  // French has no title picture of its own here and shows the English one, so it covers the
  // fallback.
  struct Case {
    SystemLanguage language;
    const char* shown;
  } cases[] = {{SystemLanguage::ChineseSimplified, "TitleChi"}, {SystemLanguage::ChineseTraditional, "TitleChn"},
               {SystemLanguage::Japanese, "TitleJap"}, {SystemLanguage::French, "TitleEng"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Each language gets a fresh world, so sounds and requests of one run cannot leak into the
    // next.
    TestWorld w(ShippedMenuOptions());
    MenuRecorder r(w);
    w.GetSystem<PlatformServices>()->App().SetLanguageOverride(c.language);
    w.Scenes().LoadScene("title");
    w.StepFrames(1);
    const double t0 = w.time().time;
    r.Listen();
    r.Note();
    const char* titles[] = {"TitleEng", "TitleChi", "TitleChn", "TitleJap"};
    auto shownTitles = [&] {
      std::string s;
      // Joins the names of all active titles, so the comparison fails when none is shown and also
      // when two are shown at once.
      for (const char* t : titles)
        if (FindAny(w, t)->activeSelf()) s += t;
      return s;
    };
    GameObject* pair = FindAny(w, "DinosaurPair");
    GameObject* play = FindAny(w, "UI Root/PlayButton");
    ASSERT_TRUE(pair && play);
    EXPECT_FALSE(pair->activeSelf());
    EXPECT_EQ(shownTitles(), "");
    EXPECT_EQ(r.Count("bgm_logo"), 1);

    // The steps place each check one frame before or after its moment: 0.5 s less a frame, then
    // two frames on to 0.5 s plus a frame, then 1.3 s less a frame.
    r.Step(0.5 - kFrame);
    EXPECT_FALSE(pair->activeSelf());
    r.Step(2 * kFrame);
    EXPECT_TRUE(pair->activeSelf());
    r.Step(1.3 - 0.5 - 2 * kFrame);
    EXPECT_EQ(shownTitles(), "") << "not before 1.3 s";
    r.Step(2 * kFrame);
    EXPECT_EQ(shownTitles(), c.shown);
    // Read while the button still waits, as the reference for both slide checks.
    const float restY = play->transform().localPosition().y;
    // From 1.3 s plus a frame this leads to 2.3 s less two frames; the three frames after it end
    // one frame past 2.3 s, when the slide has just begun.
    r.Step(2.3 - 1.3 - 3 * kFrame);
    EXPECT_FLOAT_EQ(play->transform().localPosition().y, restY) << "the button waits below the screen";
    r.Step(3 * kFrame);
    EXPECT_GT(play->transform().localPosition().y, restY) << "sliding in";
    r.Step(1.5);
    EXPECT_NEAR(play->transform().localPosition().y, play->GetComponent<TweenPosition>()->to.y, 1e-3);

    EXPECT_NEAR(r.FirstAt("appear") - t0, 0.5, 1.5 * kFrame);
    EXPECT_NEAR(r.FirstAt("logo") - t0, 0.7, 1.5 * kFrame);
    EXPECT_NEAR(r.FirstAt("triceratops") - t0, 2.0, 1.5 * kFrame);
    EXPECT_NEAR(r.FirstAt("tyrannosaurus") - t0, 2.0, 1.5 * kFrame);
    auto* spine = pair->GetComponent<SkeletonAnimation>();
    ASSERT_NE(spine->State()->GetCurrent(0), nullptr);
    EXPECT_EQ(spine->State()->GetCurrent(0)->Name(), "xunhuan") << "the idle loop follows the hop-in";
    EXPECT_TRUE(spine->State()->GetCurrent(0)->loop);
    // The intro by itself must not ask for another scene.
    EXPECT_TRUE(r.requests.empty());
  }
}

TEST_F(TitleTest, OnePlayTapBeforeTheSlideIsAcceptedAndTheCarMenuFollows) {
  LoadTitle();
  GameObject* play = Find("UI Root/PlayButton");
  rec.Step(0.2);
  // Times from this tap: the second click falls at 0.3 s, inside the 0.6 s wait, and the next step
  // ends at 0.8 s, after the request.
  const double tap = world.time().time;
  Click(play);
  rec.Note();
  EXPECT_EQ(rec.Count("press"), 1);
  rec.Step(0.1);
  EXPECT_GT(play->transform().localScale().x, 1.05f) << "the button bounces";
  rec.Step(0.2);
  Click(play);  // again within the 0.6 s
  rec.Note();
  EXPECT_EQ(rec.Count("press"), 1) << "no second sound";
  rec.Step(0.5);
  ASSERT_EQ(rec.requests.size(), 1u);
  EXPECT_EQ(rec.requests[0].clip, "choosecar");
  EXPECT_NEAR(rec.requests[0].time - tap, 0.6, 1.5 * kFrame);
  // A click after the request, while the switch is under way, must not ask again. The four seconds
  // let the switch finish.
  Click(play);
  rec.Step(4);
  EXPECT_EQ(rec.requests.size(), 1u) << "one switch only";
  EXPECT_EQ(world.ActiveScene().name, "choosecar");
}

TEST_F(TitleTest, MenuMusicRunningAlreadyIsNotRestarted) {
  MgrAudio* audio = App::GetAudio();
  AudioSource* music = audio->PlayMusic("bgm_logo", true, 1, 1);
  ASSERT_NE(music, nullptr);
  world.StepSeconds(1);
  LoadTitle();
  rec.Step(0.5);
  EXPECT_EQ(audio->GetSource("bgm_logo"), music);
  // One second before the load and half a second after it make about 1.5 s; a restarted track
  // would stand near 0.5 s, so 1.2 tells the two apart.
  EXPECT_GT(music->time(), 1.2) << "kept playing through the switch";
  audio->ReleaseAfter("bgm_logo", 0, true);  // as the world menu does
  // One frame lets the release take effect before the title looks for the music again.
  world.StepFrames(1);
  LoadTitle();
  AudioSource* again = audio->GetSource("bgm_logo");
  ASSERT_NE(again, nullptr) << "started again";
  EXPECT_TRUE(again->isPlaying());
  // Judged by its play time, not by comparing with the old pointer, whose source has been
  // released.
  EXPECT_LT(again->time(), 0.1);
}

// Home on its own, in the fixture world: two pictures under the button.
class HomeTest : public ::testing::Test {
 protected:
  HomeTest() : rec(world) {
    GameObject* button = world.CreateGameObject("Home");
    lock = world.CreateGameObject("Lock", &button->transform());
    unlock = world.CreateGameObject("Unlock", &button->transform());
    home = button->AddComponent<Home>();
    home->lockSprite = Ref<GameObject>(lock);
    home->unlockSprite = Ref<GameObject>(unlock);
    // Set before the first frame is stepped, so the button starts with its target in place.
    home->nextLevel = "level_a";
    world.StepFrames(1);
    rec.Listen();
  }
  TestWorld world;
  MenuRecorder rec;
  GameObject *lock = nullptr, *unlock = nullptr;
  Home* home = nullptr;
};

TEST_F(HomeTest, TakesNoTapInItsFirstSecondThenOpensAndLeaves) {
  // The open picture is hidden by a scale of zero, so the tests read scales and not the active
  // flag.
  EXPECT_FLOAT_EQ(unlock->transform().localScale().x, 0);
  rec.Step(0.8);
  // At about 0.8 s both calls are dropped, not stored: at 1.1 s the lock is still closed and
  // unscaled.
  home->OnClick();
  home->OnPress(true);
  rec.Step(0.3);
  EXPECT_TRUE(home->IsLocked());
  EXPECT_FLOAT_EQ(lock->transform().localScale().x, 1) << "no press look while busy";
  EXPECT_TRUE(rec.requests.empty());

  home->OnPress(true);
  rec.Step(0.25);
  EXPECT_NEAR(lock->transform().localScale().x, 1.2, 1e-3);
  home->OnPress(false);
  rec.Step(0.25);
  home->OnClick();
  rec.Note();
  EXPECT_FALSE(home->IsLocked());
  EXPECT_EQ(rec.Count("button_press"), 1);
  ASSERT_EQ(rec.requests.size(), 1u);
  EXPECT_EQ(rec.requests[0].clip, "level_a");
  rec.Step(0.35);
  EXPECT_NEAR(unlock->transform().localScale().x, 1, 0.35) << "open picture shown (bouncing)";
  EXPECT_NEAR(lock->transform().localScale().x, 0, 1e-3);
  // Read 0.35 s after the tap, when the old scene must still be active; this proves that the level
  // arrives later and was not there from the start.
  const std::string before = world.ActiveScene().name;
  rec.Step(2.5);  // 0.5 s, then the fades and "Loading" of the usual switch
  EXPECT_NE(before, "level_a");
  EXPECT_EQ(world.ActiveScene().name, "level_a");
}

TEST_F(HomeTest, ATapAfterItOpenedOnlyKeepsItBusy) {
  // The first tap comes at 1.1 s and is refused. The tap 0.3 s later is ignored, and the one at
  // 0.6 s opens. That last tap is only 0.3 s after the ignored one, so an ignored tap does not
  // prolong the busy time.
  home->nextLevel = "nowhere";  // refused: it closes again so a later tap can try once more
  rec.Step(1.1);
  home->OnClick();
  EXPECT_TRUE(world.HasLine(LogType::Error, "nowhere"));
  EXPECT_TRUE(home->IsLocked());
  home->nextLevel = "level_a";
  rec.Step(0.3);
  home->OnClick();
  EXPECT_TRUE(home->IsLocked()) << "busy for 0.5 s after a tap";
  rec.Step(0.3);
  home->OnClick();
  EXPECT_FALSE(home->IsLocked());
  ASSERT_EQ(rec.requests.size(), 1u);
  rec.Step(0.55);  // no longer busy, and the switch has not released this scene yet
  EXPECT_FALSE(home->busy);
  // Once open, a tap still makes the button busy but sends no second request.
  home->OnClick();
  EXPECT_TRUE(home->busy);
  EXPECT_FALSE(home->IsLocked());
  EXPECT_EQ(rec.requests.size(), 1u);
}

}  // namespace
}  // namespace dino::test

namespace dino::test {
namespace {

// The rating prompt's dim covers the screen exactly, whatever its shape: nothing of it may
// lie off the screen.
TEST(ScreenMaskTest, TheDimIsTheSizeOfTheScreenInUiUnits) {
  // The UI is 720 units high whatever the pixels, and its width follows the screen's shape:
  // 640x480 gives 720 * 640 / 480 = 960 units. The other cases are 720 pixels high, so units equal
  // pixels.
  struct Case {
    int w, h;
    float uiWidth;
  } cases[] = {{1280, 720, 1280}, {960, 720, 960}, {1600, 720, 1600}, {640, 480, 960}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    TestWorld world;
    // Only sizes are measured here, so the test runs without a drawing device.
    world.GetSystem<RenderSystem>()->SetDeviceAllowed(false);
    world.GetSystem<RenderSystem>()->SetHeadlessSize(c.w, c.h);
    GameObject* rootObject = world.CreateGameObject("UI Root");
    rootObject->layer = world.Layers().NameToLayer("UI");
    rootObject->AddComponent<UIRoot>();
    GameObject* mask = world.CreateGameObject("Mask", &rootObject->transform());
    // Starts off centre on purpose, so the position checks pass only if the mask moves itself.
    mask->transform().SetLocalPosition({30, -40, 0});
    auto* sprite = mask->AddComponent<UISprite>();
    mask->AddComponent<ScreenMask>();
    world.StepFrames(1);
    EXPECT_NEAR(sprite->width, c.uiWidth, 0.5f);
    EXPECT_NEAR(sprite->height, 720, 0.5f);
    EXPECT_NEAR(mask->transform().localPosition().x, 0, 1e-3) << "centred on the root";
    EXPECT_NEAR(mask->transform().localPosition().y, 0, 1e-3);
  }
}

}  // namespace
}  // namespace dino::test
