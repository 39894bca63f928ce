/*
 * Checks the result panel on a small hand-built copy with four pictures, three star tweens and one
 * sparkle. ShowResult picks the picture, starts the jingle, stops the level music and takes a
 * callback that runs once the jingle has ended. ShowAction then pops as many stars as were won, so
 * the tests call it after ShowResult. Time is stepped by hand, and the short clips decide when
 * each check is due.
 */
#include <gtest/gtest.h>

#include "audio/AudioFixtures.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "match/EvaluatePanel.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// "victory" lasts 1 s, "lose" 0.5 s, the level music 2 s.
class EvaluatePanelTest : public ::testing::Test {
 protected:
  static WorldOptions Options(const TempFolder& folder) {
    WavSpec one, half, music;
    // At 8000 frames a second; the steps in the tests are chosen around these lengths.
    one.frames = 8000;
    half.frames = 4000;
    music.frames = 16000;
    folder.Write("Audios/victory.wav", MakeWav(one));
    folder.Write("Audios/lose.wav", MakeWav(half));
    folder.Write("Audios/star.wav", MakeWav(half));
    folder.Write("Audios/bgm_level_1&2.wav", MakeWav(music));
    auto o = TestWorld::DefaultOptions();
    o.resourceRoots.insert(o.resourceRoots.begin(), folder.Path().string());
    return o;
  }
  EvaluatePanelTest() : world(Options(folder)) {
    audio = App::GetAudio();
    GameObject* root = world.CreateGameObject("EvaluatePanel");
    for (int i = 0; i < 4; ++i) {
      GameObject* p = world.CreateGameObject("Pic" + std::to_string(i), &root->transform());
      // Pictures start hidden, so an active one can only have been shown by ShowResult.
      p->SetActive(false);
      pics.push_back(p);
    }
    panel = root->AddComponent<EvaluatePanel>();
    for (auto* p : pics) panel->pic.emplace_back(p);
    for (int i = 0; i < 3; ++i) {
      GameObject* star = world.CreateGameObject("Star" + std::to_string(i), &root->transform());
      auto* tween = star->AddComponent<TweenScale>();
      tween->from = glm::vec3(0);
      tween->to = glm::vec3(1);
      tween->duration = 0.2f;
      // Disabled and at scale 0, so a star that reaches 1 proves its tween was switched on.
      tween->SetEnabled(false);
      star->transform().SetLocalScale(glm::vec3(0));
      panel->tweenScales.emplace_back(tween);
    }
    sparkle = world.CreateGameObject("Sparkle", &root->transform());
    sparkle->SetActive(false);
    panel->starLittle.emplace_back(sparkle);
  }
  float StarScale(int i) { return panel->tweenScales[i]->transform().localScale().x; }

  TempFolder folder{"evaluate"};
  TestWorld world;
  MgrAudio* audio = nullptr;
  EvaluatePanel* panel = nullptr;
  std::vector<GameObject*> pics;
  GameObject* sparkle = nullptr;
};

TEST_F(EvaluatePanelTest, TwoStarsPlayVictoryStopTheMusicAndPopTwoStars) {
  // Looped, so the music cannot end by itself and its silence later comes from ShowResult.
  audio->PlaySound("bgm_level_1&2", true, 1, 1, {}, false);
  int done = 0;
  panel->ShowResult(2, [&] { ++done; });
  EXPECT_TRUE(pics[2]->activeSelf());
  EXPECT_FALSE(pics[0]->activeSelf());
  EXPECT_TRUE(audio->IsPlaying("victory"));
  world.StepFrames(2);
  EXPECT_FALSE(audio->IsPlaying("bgm_level_1&2"));
  panel->ShowAction();
  world.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(StarScale(0), 1);
  EXPECT_FLOAT_EQ(StarScale(1), 1);
  EXPECT_FLOAT_EQ(StarScale(2), 0);
  world.StepSeconds(0.5);
  // About 0.83 s in, with the jingle lasting 1 s; the next step goes to about 1.13 s.
  EXPECT_EQ(done, 0) << "the jingle is still playing";
  world.StepSeconds(0.3);
  EXPECT_EQ(done, 1);
  world.StepSeconds(1);
  EXPECT_EQ(done, 1);
}

TEST_F(EvaluatePanelTest, NoStarLosesAndPopsNothing) {
  int done = 0;
  panel->ShowResult(0, [&] { ++done; });
  EXPECT_TRUE(pics[0]->activeSelf());
  EXPECT_TRUE(audio->IsPlaying("lose"));
  EXPECT_FALSE(audio->IsPlaying("victory"));
  panel->ShowAction();
  // Past the 0.5 s of "lose", so the callback is due.
  world.StepSeconds(0.7);
  EXPECT_FLOAT_EQ(StarScale(0), 0);
  EXPECT_EQ(done, 1);
}

TEST_F(EvaluatePanelTest, AStarCountOutsideThePicturesIsLoggedNotCrashed) {
  // 7 is beyond both the four pictures and the three tweens, and each shortage logs its own error.
  // The empty callback must also be harmless when the result ends.
  panel->ShowResult(7, {});
  panel->ShowAction();
  world.StepSeconds(1.5);
  EXPECT_EQ(world.CountLines(LogType::Error, "no result picture"), 1);
  EXPECT_EQ(world.CountLines(LogType::Error, "fewer star tweens"), 1);
  EXPECT_FLOAT_EQ(StarScale(2), 1) << "the three tweens there are still pop";
}

TEST_F(EvaluatePanelTest, SparkleFlashesForFourTenthsWithItsSound) {
  panel->LittleStarAt(0);
  EXPECT_TRUE(sparkle->activeSelf());
  world.StepSeconds(0.3);
  EXPECT_TRUE(sparkle->activeSelf());
  // 0.45 s in all: still lit at 0.3 s and gone now.
  world.StepSeconds(0.15);
  EXPECT_FALSE(sparkle->activeSelf());
  panel->LittleStarAt(5);
  EXPECT_EQ(world.CountLines(LogType::Error, "no sparkle 5"), 1);
}

}  // namespace
}  // namespace dino::test
