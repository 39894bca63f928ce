/*
 * Checks how a sound source starts, stops, pauses, loops and ends, with the world's clock moved by
 * hand in fixed steps. A table of acts drives the timing cases: one act, some frames, then the
 * playing state and the position are compared. The other tests cover time scale, volume, mute,
 * enabling, a change of clip and pitch. The test world opens no audio device, so what is compared
 * is the source's own bookkeeping, not what is heard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// Frames of 1/8 s add up exactly, so "just before the end" and "at the end" are exact.
constexpr float kDt = 0.125f;

enum class Act { None, Play, Stop, Pause, UnPause };

// One row of a case: the act runs first, then the frames pass, then playing and time are compared.
// With frames at 0 the checks see the state the act itself left behind.
struct Step {
  Act act;
  int frames;  // stepped after the act, before the checks
  bool playing;
  double time;
};

struct TimingCase {
  const char* name;
  bool loop;
  std::vector<Step> steps;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  // The default length of 1 s is 8 frames of kDt, which the frame counts in the tests are built
  // on.
  AudioSource* MakeSource(double length = 1.0) {
    auto* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>("beep", 1, 8000, length));
    return source;
  }
  // The framework builds a new fixture for each test, so clock, time scale and log lines start
  // fresh.
  TestWorld world;
};

TEST_F(AudioSourceTest, TimingFollowsTheUnscaledClock) {
  // Positions are counted in eighths. In the double pause, 2 frames give 0.25, 3 more after the
  // first pause give 0.625, and 4 more reach 1.125, which wraps to 0.125 in the 1 s loop; the 5
  // frames of either pause add nothing.
  const TimingCase cases[] = {
      {"playing in the same frame as Play", false, {{Act::Play, 0, true, 0}}},
      {"ends at its length",
       false,
       {{Act::Play, 0, true, 0}, {Act::None, 7, true, 0.875}, {Act::None, 1, false, 0}, {Act::None, 4, false, 0}}},
      {"looping keeps playing and its time wraps",
       true,
       {{Act::Play, 8, true, 0}, {Act::None, 3, true, 0.375}, {Act::None, 16, true, 0.375}}},
      {"stop", false, {{Act::Play, 2, true, 0.25}, {Act::Stop, 0, false, 0}, {Act::None, 10, false, 0}}},
      {"pause keeps the position, unpause goes on from it",
       false,
       {{Act::Play, 3, true, 0.375},
        {Act::Pause, 0, false, 0.375},
        {Act::None, 10, false, 0.375},
        {Act::UnPause, 0, true, 0.375},
        {Act::None, 4, true, 0.875},
        {Act::None, 1, false, 0}}},
      {"pause twice adds up both stretches",
       true,
       {{Act::Play, 2, true, 0.25},
        {Act::Pause, 5, false, 0.25},
        {Act::UnPause, 3, true, 0.625},
        {Act::Pause, 5, false, 0.625},
        {Act::UnPause, 4, true, 0.125}}},
      {"play restarts from the start",
       false,
       {{Act::Play, 6, true, 0.75}, {Act::Play, 0, true, 0}, {Act::None, 7, true, 0.875}, {Act::None, 1, false, 0}}},
      {"an ended clip plays again", false, {{Act::Play, 8, false, 0}, {Act::Play, 0, true, 0}}},
      {"pause or unpause of a stopped source do nothing",
       false,
       {{Act::Pause, 0, false, 0}, {Act::UnPause, 2, false, 0}, {Act::Play, 8, false, 0}, {Act::UnPause, 0, false, 0}}},
      {"stop while paused", false, {{Act::Play, 2, true, 0.25}, {Act::Pause, 1, false, 0.25}, {Act::Stop, 0, false, 0},
                                    {Act::UnPause, 1, false, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.StepFrames(3, kDt);  // cases start at different clock readings
    AudioSource* source = MakeSource();
    source->loop = c.loop;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const Step& s = c.steps[i];
      switch (s.act) {
        case Act::Play: source->Play(); break;
        case Act::Stop: source->Stop(); break;
        case Act::Pause: source->Pause(); break;
        case Act::UnPause: source->UnPause(); break;
        case Act::None: break;
      }
      world.StepFrames(s.frames, kDt);
      EXPECT_EQ(source->isPlaying(), s.playing);
      EXPECT_NEAR(source->time(), s.time, 1e-9);
    }
    // The cases share one world, so the source goes before the next case makes its own.
    world.Destroy(&source->gameObject());
  }
}

TEST_F(AudioSourceTest, TimeScaleDoesNotStretchASound) {
  // On the scaled clock 3 frames would give 0.09375 s; the expected 0.375 s, and the end on the
  // 4th frame at 0.5 s, hold only if the source reads unscaled time.
  world.time().timeScale = 0.25f;
  AudioSource* source = MakeSource(0.5);
  source->Play();
  world.StepFrames(3, kDt);
  EXPECT_NEAR(source->time(), 0.375, 1e-9);
  world.StepFrames(1, kDt);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOne) {
  AudioSource* source = MakeSource();
  // Not a number compares neither below 0 nor above 1, so a plain std::clamp would let it through;
  // the setter has to turn it into 0.
  const std::pair<float, float> cases[] = {
      {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.7f, 1.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
  for (auto [given, kept] : cases) {
    source->SetVolume(given);
    EXPECT_FLOAT_EQ(source->volume(), kept) << "given " << given;
  }
}

TEST_F(AudioSourceTest, MuteSilencesButTheTimeRunsOn) {
  AudioSource* source = MakeSource();
  source->Play();
  source->SetMute(true);
  world.StepFrames(2, kDt);
  EXPECT_TRUE(source->mute());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-9);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsAndADisabledSourceCannotPlay) {
  AudioSource* source = MakeSource();
  // Looping rules out a natural end as the cause of a stop, and no frame is stepped in this test,
  // so the changes must take hold inside the calls.
  source->loop = true;
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(world.HasLine(LogType::Warning, "disabled"));

  source->playOnAwake = false;  // enabling plays only with the flag
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(false);
  source->playOnAwake = true;
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());

  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NewClipStopsTheOldOne) {
  AudioSource* source = MakeSource();
  source->Play();
  world.StepFrames(2, kDt);
  source->SetClip(std::make_shared<AudioClip>("other", 1, 8000, 2.0));
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  // The old 1 s clip would have ended after 8 of these 12 frames.
  world.StepFrames(12, kDt);
  EXPECT_TRUE(source->isPlaying());  // 1.5 s into a 2 s clip
}

TEST_F(AudioSourceTest, PitchIsKeptButNotHeardAndSaidOncePerWorld) {
  AudioSource* a = MakeSource();
  AudioSource* b = MakeSource();
  // If pitch were applied, a would end after 4 frames and b after 16. Both end on the 8th, and the
  // two sources raise one warning between them.
  a->pitch = 2;
  b->pitch = 0.5f;
  a->Play();
  b->Play();
  EXPECT_EQ(world.CountLines(LogType::Warning, "pitch"), 1);
  world.StepFrames(7, kDt);
  EXPECT_TRUE(a->isPlaying());  // the end still comes after the clip's length
  world.StepFrames(1, kDt);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioSourceTest, HeadlessWorldRunsSilent) {
  auto* audio = world.GetSystem<AudioSystem>();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->IsOpen());
  AudioSource* source = MakeSource();
  source->Play();
  EXPECT_EQ(source->channel(), -1);
  EXPECT_EQ(audio->BusyChannels(), 0);
}

}  // namespace
}  // namespace dino::test
