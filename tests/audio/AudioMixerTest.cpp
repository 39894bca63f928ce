// The mixer path, on SDL's dummy audio driver (no sound card needed; skipped if even that
// cannot open).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "audio/AudioFixtures.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// Fixture for a world that opens the mixer, unlike the headless default under which clips carry no
// samples. Tests start sources with Play() and compare what a source says about its channel with
// what AudioSystem and SDL_mixer report.
class AudioMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("Audios/hum.wav", MakeWav({.frequency = 8000, .frames = 16000}));
    folder.Write("Audios/tick.wav", MakeWav({.frequency = 8000, .frames = 2000}));
    // Has to be set before the world is built, because SDL reads the hint when its audio starts
    // up.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    WorldOptions o = TestWorld::DefaultOptions();
    o.headless = false;
    o.resourceRoots.insert(o.resourceRoots.begin(), folder.Path().string());
    // Built here and not as a plain member, so that the files and the hint come first and a test
    // can end the world early with reset().
    world = std::make_unique<TestWorld>(o);
    audio = world->GetSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    // A skip in SetUp also keeps the test body from running, so the tests can count on an open
    // mixer.
    if (!audio->IsOpen()) GTEST_SKIP() << "the mixer cannot open here";
  }

  AudioSource* Play(const std::string& clip, bool loop) {
    auto* source = world->CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(world->Assets().Load<AudioClip>(clip));
    // Set before Play(), so that the sound starts out with the right loop setting.
    source->loop = loop;
    source->Play();
    return source;
  }

  TempFolder folder{"mixer"};
  std::unique_ptr<TestWorld> world;
  // Belongs to the world and must not be used after world.reset().
  AudioSystem* audio = nullptr;
};

TEST_F(AudioMixerTest, EachSourceSoundsOnItsOwnChannelAndTheTableGrows) {
  EXPECT_GE(audio->ChannelCount(), AudioSystem::kMinChannels);
  // Six more than the guaranteed minimum, so a table of just that size has to grow.
  const int count = AudioSystem::kMinChannels + 6;
  std::set<int> channels;
  for (int i = 0; i < count; ++i) {
    AudioSource* source = Play("Audios/hum", true);
    ASSERT_NE(source->clip()->chunk(), nullptr);
    ASSERT_GE(source->channel(), 0);
    EXPECT_TRUE(audio->ChannelSounding(source->channel()));
    EXPECT_EQ(audio->ChannelOwner(source->channel()), source);
    channels.insert(source->channel());
  }
  // The sounds loop, so earlier channels stay taken; a channel handed out twice would leave the
  // set smaller than count.
  EXPECT_EQ(static_cast<int>(channels.size()), count);
  EXPECT_GE(audio->ChannelCount(), count);
  EXPECT_EQ(audio->BusyChannels(), count);
}

TEST_F(AudioMixerTest, StopPauseDisableAndDestroySilenceTheChannelAtOnce) {
  AudioSource* a = Play("Audios/hum", true);
  // Kept aside because Stop() sets the source's own number to -1, while the old channel still has
  // to be checked for silence.
  int ch = a->channel();
  a->Pause();
  EXPECT_FALSE(audio->ChannelSounding(ch));
  a->UnPause();
  EXPECT_TRUE(audio->ChannelSounding(ch));
  a->Stop();
  EXPECT_FALSE(audio->ChannelSounding(ch));
  EXPECT_EQ(a->channel(), -1);

  a->Play();
  // A new Play() may be given another channel, so the number is read again.
  ch = a->channel();
  a->SetEnabled(false);
  EXPECT_FALSE(audio->ChannelSounding(ch));
  EXPECT_EQ(audio->BusyChannels(), 0);

  AudioSource* b = Play("Audios/hum", true);
  ch = b->channel();
  world->Destroy(&b->gameObject());
  // Destruction is checked after one frame; pausing, stopping and disabling are checked with no
  // step in between.
  world->StepFrames(1);
  EXPECT_FALSE(audio->ChannelSounding(ch));
  EXPECT_EQ(audio->BusyChannels(), 0);
}

TEST_F(AudioMixerTest, VolumeAndMuteReachTheChannel) {
  AudioSource* a = Play("Audios/hum", true);
  a->SetVolume(0.5f);
  // A volume of -1 makes Mix_Volume only report the current value. The full volume is 128, so 0.5
  // gives 64.
  EXPECT_EQ(Mix_Volume(a->channel(), -1), MIX_MAX_VOLUME / 2);
  a->SetMute(true);
  EXPECT_EQ(Mix_Volume(a->channel(), -1), 0);
  a->SetMute(false);
  // Muting leaves the source's volume setting alone, so the same half comes back.
  EXPECT_EQ(Mix_Volume(a->channel(), -1), MIX_MAX_VOLUME / 2);
}

TEST_F(AudioMixerTest, ClipThatEndedByTheClockGivesBackItsChannel) {
  AudioSource* tick = Play("Audios/tick", false);  // 0.25 s
  ASSERT_GE(tick->channel(), 0);
  // 2000 frames at 8000 Hz last 0.25 s, and the two steps fall on either side of that: the channel
  // is held at 0.2 s and given back by 0.3 s.
  world->StepSeconds(0.2);
  EXPECT_EQ(audio->BusyChannels(), 1);
  world->StepSeconds(0.1);
  EXPECT_FALSE(tick->isPlaying());
  EXPECT_EQ(tick->channel(), -1);
  EXPECT_EQ(audio->BusyChannels(), 0);
}

TEST_F(AudioMixerTest, ClosesWithTheWorldAndClipsHeldLongerLoseOnlyTheirSamples) {
  Play("Audios/hum", true);
  // This reference lets the clip outlive the world and its asset store.
  auto held = world->Assets().Load<AudioClip>("Audios/hum");
  ASSERT_NE(held->chunk(), nullptr);
  world.reset();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Mix_QuerySpec returns how many times the device is open, so 0 means that the world closed it
  // completely.
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
  // Samples have to be freed before the mixer closes, so a clip that lives on must drop its
  // pointer; the length of 16000 / 8000 = 2 s does not depend on them and stays.
  EXPECT_EQ(held->chunk(), nullptr);
  EXPECT_DOUBLE_EQ(held->length(), 2.0);
}

}  // namespace
}  // namespace dino::test
