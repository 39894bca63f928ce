// Frame animation over atlas pictures: frame order and timing, the three endings, delays,
// and bad ranges (missing durations, start frames and indices outside, no frames).
#include <gtest/gtest.h>

#include "objects/SpriteAnimation.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// "Textures/AtlasTest": coin_0 (20x10), coin_1 (30x12), star. "Textures/AtlasRun": f0..f3.
class SpriteAnimationTest : public ::testing::Test {
 protected:
  // Fields are set before Start, which runs on the next frame.
  SpriteAnimation* Make(const std::string& atlas, const std::string& prefix) {
    GameObject* o = world.CreateGameObject("Anim");
    widget = o->AddComponent<UIAtlasSprite>();
    widget->atlas = atlas;
    auto* a = o->AddComponent<SpriteAnimation>();
    a->m_Prefix = prefix;
    return a;
  }
  std::string Shown() const { return widget->spriteName; }
  // The picture shown at the start of each frame for n frames.
  std::vector<std::string> Record(int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      world.StepFrames(1);
      out.push_back(Shown());
    }
    return out;
  }
  // Index of the first recorded frame showing the picture, or -1.
  static int FirstAt(const std::vector<std::string>& shots, const std::string& name, int from = 0) {
    for (int i = from; i < static_cast<int>(shots.size()); ++i)
      if (shots[i] == name) return i;
    return -1;
  }

  TestWorld world;
  UIAtlasSprite* widget = nullptr;
};

TEST_F(SpriteAnimationTest, PrefixPicksTwoOfThreePicturesPlayedInNameOrderForTheDefaultTime) {
  SpriteAnimation* a = Make("Textures/AtlasTest", "coin_");
  a->m_PixelPerfect = true;
  auto shots = Record(30);  // 0.5 s at 60 frames a second
  EXPECT_EQ(a->frameNames, (std::vector<std::string>{"coin_0", "coin_1"}));
  EXPECT_EQ(a->m_FixedDeltas, (std::vector<float>{0.1f, 0.1f}));
  EXPECT_EQ(shots[0], "coin_0");
  int second = FirstAt(shots, "coin_1");
  int again = FirstAt(shots, "coin_0", second);
  EXPECT_NEAR(second, 6, 1);  // 0.1 s a frame
  EXPECT_NEAR(again - second, 6, 1);
  EXPECT_EQ(FirstAt(shots, "star"), -1);
  EXPECT_TRUE(a->IsPlaying());
  // Pixel-perfect: the widget takes each picture's size.
  while (Shown() != "coin_1") world.StepFrames(1);
  EXPECT_FLOAT_EQ(widget->width, 30);
  EXPECT_FLOAT_EQ(widget->height, 12);

  a->SetPrefix("star");
  EXPECT_EQ(a->frameNames, std::vector<std::string>{"star"});
  a->SetPrefix("");
  EXPECT_EQ(a->frameNames.size(), 3u);
}

TEST_F(SpriteAnimationTest, EndingsByLastFrameType) {
  struct Case {
    SpriteLastFrame type;
    bool loop;
    bool playing, hidden;
    const char* shown;
  } cases[] = {
      {SpriteLastFrame::Null, true, true, false, nullptr},
      {SpriteLastFrame::Null, false, false, false, "f3"},
      {SpriteLastFrame::Empty, true, false, true, "f3"},     // never loops, ends invisible
      {SpriteLastFrame::FirstFrame, true, false, false, "f0"},  // never loops, ends on frame 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)) + (c.loop ? " loop" : ""));
    SpriteAnimation* a = Make("Textures/AtlasRun", "f");
    a->m_LastFrameType = c.type;
    a->m_Loop = c.loop;
    world.StepSeconds(1);  // 4 frames of 0.1 s, long over
    EXPECT_EQ(a->IsPlaying(), c.playing);
    EXPECT_EQ(a->IsHidden(), c.hidden);
    if (c.shown) {
      EXPECT_EQ(Shown(), c.shown);
    }
    world.Destroy(&a->gameObject());
    world.StepFrames(1);
  }
}

TEST_F(SpriteAnimationTest, StartHiddenWithDelayShowsLateAndHoldsTheFirstFrameLonger) {
  SpriteAnimation* a = Make("Textures/AtlasTest", "coin_");
  a->m_StartHide = true;
  a->m_Delay = 0.5f;
  world.StepSeconds(0.45);
  EXPECT_TRUE(a->IsHidden());
  EXPECT_EQ(Shown(), "coin_0");
  world.StepSeconds(0.1);
  EXPECT_FALSE(a->IsHidden());
  EXPECT_EQ(Shown(), "coin_0");  // 0.55 s: the first frame lasts 0.5 + 0.1 s
  world.StepSeconds(0.1);
  EXPECT_EQ(Shown(), "coin_1");
}

TEST_F(SpriteAnimationTest, ASingleFrameIsShownButNeverStepped) {
  SpriteAnimation* a = Make("Textures/AtlasTest", "star");
  auto shots = Record(20);
  EXPECT_EQ(shots.front(), "star");
  EXPECT_EQ(shots.back(), "star");
  EXPECT_FALSE(a->IsHidden());
}

TEST_F(SpriteAnimationTest, BackwardStartsAtTheLastFrameAndLoopsFromTheLastAgain) {
  SpriteAnimation* a = Make("Textures/AtlasRun", "f");
  a->m_AutoPlay = false;
  world.StepFrames(1);
  a->Play(false);
  auto shots = Record(60);
  ASSERT_EQ(shots[0], "f3");
  int f0 = FirstAt(shots, "f0");
  EXPECT_LT(FirstAt(shots, "f2"), FirstAt(shots, "f1"));
  EXPECT_LT(FirstAt(shots, "f1"), f0);
  EXPECT_NE(FirstAt(shots, "f3", f0), -1) << "a backward loop starts again from the last frame";
}

TEST_F(SpriteAnimationTest, MissingDurationsUseTheDefaultAndBadIndicesAreSkipped) {
  SpriteAnimation* a = Make("Textures/AtlasRun", "f");
  a->m_FixedDeltas = {0.3f};  // one duration for four frames
  a->m_StartFrame = 9;         // past the end
  auto shots = Record(40);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "start frame 9"));
  ASSERT_EQ(shots[0], "f0");
  int f1 = FirstAt(shots, "f1");
  int f2 = FirstAt(shots, "f2");
  EXPECT_NEAR(f1, 18, 1);       // its own 0.3 s
  EXPECT_NEAR(f2 - f1, 6, 1);   // the default 0.1 s
  EXPECT_NE(FirstAt(shots, "f3"), -1);

  world.ClearLines();
  a->ShowFrame(2);
  EXPECT_EQ(Shown(), "f2");
  EXPECT_FALSE(a->IsPlaying());
  for (int bad : {-1, 4, 100}) {
    a->ShowFrame(bad);
    EXPECT_EQ(Shown(), "f2") << bad;
  }
  EXPECT_EQ(world.CountLines(LogType::Warning, "no frame"), 3);
  a->ResetToFirst();
  EXPECT_EQ(Shown(), "f0");
}

TEST_F(SpriteAnimationTest, NoFramesShowsNothingAndSurvivesEveryOperation) {
  SpriteAnimation* a = Make("Textures/AtlasRun", "nothing_");
  widget->SetAlpha(0);
  world.StepFrames(3);
  EXPECT_TRUE(a->frameNames.empty());
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_TRUE(a->IsHidden());
  a->Play(false);
  a->Resume();
  world.StepFrames(3);
  a->ResetToFirst();
  a->ShowFrame(0);
  EXPECT_TRUE(a->IsHidden());
  EXPECT_EQ(widget->sprite, nullptr);

  // An animation without a widget at all.
  GameObject* bare = world.CreateGameObject("Bare");
  auto* lone = bare->AddComponent<SpriteAnimation>();
  world.StepFrames(2);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no atlas sprite"));
  lone->Play(true);
  lone->Show();
  EXPECT_TRUE(lone->IsHidden());
}

}  // namespace
}  // namespace dino::test
