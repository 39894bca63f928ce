/*
 * Checks how MgrAudio hands out, reuses and releases audio sources, using short generated clips
 * and stepped time. Named sounds and music are found again by name, one-shots are not, and object
 * sounds and sequences are kept under names of their own. Most tests start a sound, step past or
 * short of its length, and check whether the source still exists, since a finished sound that
 * doesn't loop is released by itself. Durations in the tests are therefore chosen around the clip
 * lengths set in the fixture.
 */
#include <gtest/gtest.h>

#include "audio/AudioFixtures.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/assets/SceneManager.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// Clips of known length: "one" lasts 1 s, "half" 0.5 s, "loop" 2 s; "chime" in BundleAudios.
class MgrAudioTest : public ::testing::Test {
 protected:
  // Static because it runs while the members are still being built: it fills the folder first,
  // then returns options that put that folder ahead of the default roots.
  static WorldOptions Options(const TempFolder& folder) {
    WavSpec one, half, loop;
    one.frames = 8000;
    half.frames = 4000;
    loop.frames = 16000;
    folder.Write("Audios/one.wav", MakeWav(one));
    folder.Write("Audios/half.wav", MakeWav(half));
    folder.Write("Audios/loop.wav", MakeWav(loop));
    folder.Write("BundleAudios/chime.wav", MakeWav(half));
    auto o = TestWorld::DefaultOptions();
    o.resourceRoots.insert(o.resourceRoots.begin(), folder.Path().string());
    return o;
  }
  MgrAudioTest() : world(Options(folder)) { audio = App::GetAudio(); }

  // Has to stay declared before the world, since members are built in this order and the world's
  // options are made from the folder.
  TempFolder folder{"mgraudio"};
  TestWorld world;
  MgrAudio* audio = nullptr;
};

TEST_F(MgrAudioTest, SameNameWhilePlayingGivesOneSourceAndIsNotRestarted) {
  std::vector<AudioSource*> started;
  auto record = [&](AudioSource* s) { started.push_back(s); };
  AudioSource* first = audio->PlaySound("one", false, 1, 1, record, false);
  ASSERT_NE(first, nullptr);
  world.StepSeconds(0.5);
  // The name is already playing, so the same source comes back and the callback runs again, but
  // the volume of 0.3 is dropped.
  AudioSource* second = audio->PlaySound("one", false, 0.3f, 1, record, false);
  EXPECT_EQ(first, second);
  EXPECT_EQ(started, (std::vector<AudioSource*>{first, first}));
  EXPECT_NEAR(second->time(), 0.5, 0.02);
  EXPECT_FLOAT_EQ(second->volume(), 1.0f);  // this call's arguments are not applied
  EXPECT_EQ(first->gameObject().name, "Audio:one");
  EXPECT_EQ(first->transform().parent()->gameObject().name, "Audio Root");
  EXPECT_TRUE(audio->IsPlaying("one"));
  // 0.5 s and 0.6 s add up to 1.1 s, just past the clip's 1 s.
  world.StepSeconds(0.6);
  EXPECT_FALSE(audio->IsPlaying("one"));
  EXPECT_EQ(audio->GetSource("one"), nullptr);  // released after its length
}

TEST_F(MgrAudioTest, ReplayAfterStopKeepsOldSettingsAndIsNotCutShortByTheFirstRelease) {
  AudioSource* s = audio->PlaySound("one", false, 0.8f, 1, {}, false);
  world.StepSeconds(0.6);
  audio->StopSound("one");
  EXPECT_FALSE(audio->IsPlaying("one"));
  AudioSource* again = audio->PlaySound("one", false, 0.2f, 1, {}, false);
  EXPECT_EQ(again, s);
  EXPECT_FLOAT_EQ(again->volume(), 0.8f);
  // The replay began at 0.6 s and so ends at 1.6 s. Now, at 1.2 s, the release planned for 1 s
  // must have been put off; the next step reaches 1.8 s, when the source is gone.
  world.StepSeconds(0.6);  // past the release fixed at creation (1 s)
  EXPECT_TRUE(audio->IsPlaying("one"));
  world.StepSeconds(0.6);
  EXPECT_EQ(audio->GetSource("one"), nullptr);
}

TEST_F(MgrAudioTest, ReleaseWithoutDelayIsImmediateSoASameFrameReplayPlays) {
  AudioSource* s = audio->PlaySound("loop", true, 1, 1, {}, false);
  Ref<AudioSource> old(s);
  // A delay of 0 has to free the name within this call. Otherwise the next PlaySound would get the
  // old source, which is about to be destroyed.
  audio->ReleaseAfter("loop", 0, false);
  AudioSource* fresh = audio->PlaySound("loop", true, 1, 1, {}, false);
  EXPECT_NE(fresh, s);
  world.StepFrames(2);
  EXPECT_FALSE(old);
  EXPECT_TRUE(audio->IsPlaying("loop"));
}

TEST_F(MgrAudioTest, OneShotsOverlapAndNoLookupReachesThem) {
  AudioSource* a = audio->PlayOneShot("half");
  AudioSource* b = audio->PlayOneShot("half");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->isPlaying() && b->isPlaying());
  // One-shots are not filed under their clip's name, which lets two of them overlap; each holder
  // object goes by itself after the clip's 0.5 s.
  EXPECT_FALSE(audio->IsPlaying("half"));
  Ref<GameObject> holder(&a->gameObject());
  world.StepSeconds(0.6);
  EXPECT_FALSE(holder);
}

TEST_F(MgrAudioTest, MusicSurvivesASceneSwitchAndIsNotRestarted) {
  audio->PlaySound("loop", true, 1, 1, {}, false);
  AudioSource* music = audio->PlayMusic("one", true, 1, 1);
  world.StepSeconds(0.3);
  // Drops the named sound "loop" but leaves the music alone, which then also lives through the
  // scene load.
  audio->ClearAll();
  world.Scenes().LoadScene("core_a");
  world.StepFrames(1);
  EXPECT_FALSE(audio->IsPlaying("loop"));
  EXPECT_EQ(audio->PlayMusic("one", true, 1, 1), music);
  EXPECT_TRUE(music->isPlaying());
  // 0.3 s plus one frame of 1/60 s gives 0.3167; a restart would have put the time back near 0.
  EXPECT_NEAR(music->time(), 0.3167, 0.03);
  audio->ReleaseAfter("one", 0, true);
  world.StepFrames(1);
  EXPECT_EQ(audio->GetSource("one"), nullptr);
}

TEST_F(MgrAudioTest, MissingClipWarnsOnceAndCallsNothing) {
  bool called = false;
  EXPECT_EQ(audio->PlaySound("nope", false, 1, 1, [&](AudioSource*) { called = true; }, false), nullptr);
  EXPECT_EQ(world.CountLines(LogType::Warning, "There is no this audio clip : nope"), 1);
  EXPECT_FALSE(called);
  EXPECT_EQ(world.Find("Audio:nope"), nullptr);
  // An empty list gives null and a warning instead of picking from nothing.
  EXPECT_EQ(audio->PlayRandom({}, false), nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "PlayRandom"));
}

TEST_F(MgrAudioTest, ReducedVolumeComesBackExactly) {
  AudioSource* a = audio->PlaySound("loop", true, 0.7f, 1, {}, false);
  AudioSource* b = audio->PlaySound("one", true, 0.9f, 1, {}, true);
  // Repeated switching would reveal a volume that drifts or shrinks, as it would if the ratio were
  // applied again and again to the current value.
  for (int i = 0; i < 5; ++i) {
    audio->SetReducedVolume(true);
    audio->SetReducedVolume(false);
  }
  audio->SetReducedVolume(true);
  EXPECT_FLOAT_EQ(a->volume(), 0.7f * MgrAudio::VolumeRatio);
  EXPECT_FLOAT_EQ(b->volume(), 0.9f);  // asked to ignore the ratio
  audio->SetReducedVolume(false);
  EXPECT_FLOAT_EQ(a->volume(), 0.7f);
}

TEST_F(MgrAudioTest, ReleasingOneObjectSourceLeavesASharedClipPlayingElsewhere) {
  GameObject* x = world.CreateGameObject("X");
  GameObject* y = world.CreateGameObject("Y");
  AudioSource* sx = audio->PlaySoundOn(x, "half", false);
  AudioSource* sy = audio->PlaySoundOn(y, "half", true);
  ASSERT_TRUE(sx && sy);
  // Both objects play the very same clip, so releasing the source on X after 0.5 s must not take
  // the clip away from Y, whose source loops.
  EXPECT_EQ(sx->clip(), sy->clip());
  world.StepSeconds(0.6);
  EXPECT_EQ(audio->GetObjectSource("X"), nullptr);
  EXPECT_TRUE(sy->isPlaying());
  EXPECT_TRUE(sy->clip());
}

TEST_F(MgrAudioTest, SequencesPlayInTurnAndClampMissingGaps) {
  // Two clips but one gap: "half" lasts 0.5 s and the gap 0.25 s, so "one" starts at 0.75 s and is
  // the current clip at 0.8 s.
  AudioSource* s = audio->PlaySequence("intro", {"half", "one"}, {0.25f}, {});
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "fewer gaps"));
  EXPECT_EQ(audio->PlaySequence("intro", {"half"}, {0}, {}), nullptr);  // running: not restarted
  EXPECT_EQ(s->clip()->name(), "half");
  world.StepSeconds(0.8);
  EXPECT_EQ(s->clip()->name(), "one");
  audio->StopSequence("intro");
  // The sequence's holder object is gone by the next frame.
  world.StepFrames(1);
  EXPECT_EQ(world.Find("Audio Root/JointAudio:intro"), nullptr);
}

TEST_F(MgrAudioTest, BundleSoundInResourceModeStartsAfterATenthOfASecond) {
  AudioSource* got = nullptr;
  audio->PlayBundleSound("chime", [&](AudioSource* s) { got = s; }, false, 1);
  // At 0.05 s the delay is still running; at 0.15 s the sound has started, and 0.6 s later its 0.5
  // s are over and the source is released.
  world.StepSeconds(0.05);
  EXPECT_EQ(got, nullptr);
  world.StepSeconds(0.1);
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(audio->IsPlaying("chime"));
  world.StepSeconds(0.6);
  EXPECT_FALSE(audio->IsPlaying("chime"));
  EXPECT_EQ(audio->GetSource("chime"), nullptr);
}

}  // namespace
}  // namespace dino::test
