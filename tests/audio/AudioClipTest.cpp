/*
 * Checks sounds from file header to playing source. The header tests build WAV and Ogg data in
 * code and read channels, rate and length from it, both in memory and from disk. The clip tests
 * write such files into a resource folder and load them through the world's asset store, which
 * shares one clip per path and lets it go in FreeUnused() once no source holds it. The world is
 * headless, so clips carry a length but no samples, and playback ends by world time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/AudioFixtures.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioHeader.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabLoader.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// length is in seconds, frames divided by frequency: 22050 frames at 44100 Hz give 0.5, whatever
// the channel count.
struct HeaderCase {
  const char* name;
  Bytes bytes;
  int channels;
  int frequency;
  double length;
};

TEST(AudioHeaderTest, ReadsChannelsRateAndLengthFromTheHeaderAlone) {
  // Three lengths need care. The odd 13-byte chunk is followed by a pad byte, and a reader that
  // skips only 13 lands one byte before the data tag. The cut WAV declares 8000 * 2 = 16000 bytes
  // but holds 8000, which is 4000 frames or 0.5 s. The last Opus page counts 48000 + 312 samples,
  // and taking the pre-skip of 312 off again leaves 1.0 s.
  const HeaderCase cases[] = {
      {"wav mono 16-bit", MakeWav({.channels = 1, .frequency = 8000, .bits = 16, .frames = 8000}), 1, 8000, 1.0},
      {"wav stereo 16-bit", MakeWav({.channels = 2, .frequency = 44100, .bits = 16, .frames = 22050}), 2, 44100, 0.5},
      {"wav 8-bit after an odd-sized chunk",
       MakeWav({.channels = 1, .frequency = 11025, .bits = 8, .frames = 2205, .extraChunkSize = 13}), 1, 11025, 0.2},
      {"wav cut short keeps what is there",
       MakeWav({.channels = 1, .frequency = 8000, .bits = 16, .frames = 8000, .missingBytes = 8000}), 1, 8000, 0.5},
      {"ogg vorbis", MakeOgg({.channels = 2, .frequency = 44100, .totalSamples = 88200}), 2, 44100, 2.0},
      {"ogg vorbis mono 22050", MakeOgg({.channels = 1, .frequency = 22050, .totalSamples = 5512}), 1, 22050,
       5512.0 / 22050},
      {"ogg opus counts after the pre-skip", MakeOgg({.opus = true, .channels = 1, .totalSamples = 48000}), 1, 48000,
       1.0},
  };
  TempFolder folder{"audioheader"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // From the bytes in memory, and from a file read header by header: the same answer.
    folder.Write("clip", c.bytes);
    // The file has no extension, so the format has to be recognised from the content.
    const std::string file = (folder.Path() / "clip").string();
    std::string error;
    for (auto info : {ReadAudioInfo(c.bytes), ReadAudioInfoFromFile(file, AudioClip::kMaxClipBytes, &error)}) {
      ASSERT_TRUE(info.has_value());
      EXPECT_EQ(info->channels, c.channels);
      EXPECT_EQ(info->frequency, c.frequency);
      EXPECT_NEAR(info->length, c.length, 1e-9);
    }
    EXPECT_EQ(error, "");
  }
}

TEST(AudioHeaderTest, RejectsWhatIsNotASoundFile) {
  Bytes noFmt = MakeWav({});
  // RIFF, the size and WAVE fill bytes 0 to 11, so the first chunk tag starts at 12.
  std::copy_n("junk", 4, noFmt.begin() + 12);  // the fmt chunk is no longer named
  Bytes noData = MakeWav({.frames = 0});
  // 12 bytes of RIFF header, 8 of chunk header and 16 of fmt body make 36, so the data chunk is
  // gone along with its tag.
  noData.resize(36);  // up to the end of fmt
  Bytes notVorbis = MakeOgg({});
  notVorbis[27 + 1 + 1] = 'X';  // "vorbis" -> "vXrbis"
  Bytes riffOnly = MakeWav({});
  riffOnly.resize(12);
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"wav without fmt", noFmt},
      {"wav without data", noData},
      {"ogg of another codec", notVorbis},
      {"riff header only", riffOnly},
  };
  TempFolder folder{"audioheader"};
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ReadAudioInfo(bytes).has_value());
    std::string error;
    folder.Write("clip", bytes);
    EXPECT_FALSE(ReadAudioInfoFromFile((folder.Path() / "clip").string(), AudioClip::kMaxClipBytes, &error));
    EXPECT_EQ(error, "");  // readable, just not a sound
  }
  // Files that cannot be read say why; one over the cap is not read at all.
  std::string error;
  EXPECT_FALSE(ReadAudioInfoFromFile(folder.Path().string() + "/missing.wav", AudioClip::kMaxClipBytes, &error));
  EXPECT_NE(error.find("missing.wav"), std::string::npos);
  error.clear();
  folder.Write("big.wav", MakeWav({.frames = 100}));
  // The file holds a 44-byte header and 100 two-byte frames, 244 bytes against a cap of 16.
  EXPECT_FALSE(ReadAudioInfoFromFile((folder.Path() / "big.wav").string(), 16, &error));
  EXPECT_NE(error.find("too large"), std::string::npos);
}

class AudioClipTest : public ::testing::Test {
 protected:
  // Static and given the folder as an argument, because it runs while the fixture's members are
  // still being constructed.
  static WorldOptions Options(const TempFolder& folder) {
    WorldOptions o = TestWorld::DefaultOptions();
    o.resourceRoots.insert(o.resourceRoots.begin(), folder.Path().string());
    return o;
  }
  // The body runs after world has been built, so the files appear in a resource root that the
  // world already knows, and loading has to find them there when asked.
  AudioClipTest() {
    folder.Write("Audios/coin.wav", MakeWav({.frequency = 8000, .frames = 4000}));
    folder.Write("Audios/wind.ogg", MakeOgg({.channels = 2, .frequency = 44100, .totalSamples = 132300}));
    // Both kinds under one name: the WAV wins.
    folder.Write("Audios/both.wav", MakeWav({.frequency = 8000, .frames = 800}));
    folder.Write("Audios/both.ogg", MakeOgg({}));
    folder.Write("Audios/broken.wav", Bytes{'R', 'I', 'F', 'F', 1, 2, 3});
  }
  // Must stay declared before world, whose initializer reads the folder's path; at teardown the
  // world is gone before the folder.
  TempFolder folder{"audioclip"};
  TestWorld world{Options(folder)};
};

TEST_F(AudioClipTest, LoaderResolvesWavThenOggInTheResourceFolders) {
  auto coin = world.Assets().Load<AudioClip>("Audios/coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name(), "coin");
  EXPECT_DOUBLE_EQ(coin->length(), 0.5);
  EXPECT_EQ(coin->chunk(), nullptr);  // headless: silent, but the length holds

  auto wind = world.Assets().Load<AudioClip>("Audios/wind");
  ASSERT_NE(wind, nullptr);
  EXPECT_DOUBLE_EQ(wind->length(), 3.0);
  EXPECT_EQ(wind->channels(), 2);
  EXPECT_EQ(wind->frequency(), 44100);

  auto both = world.Assets().Load<AudioClip>("Audios/both");
  ASSERT_NE(both, nullptr);
  // 800 frames at 8000 Hz are 0.1 s, while the Ogg with its default 88200 samples would give 2 s.
  EXPECT_DOUBLE_EQ(both->length(), 0.1);

  EXPECT_EQ(world.Assets().Load<AudioClip>("Audios/coin"), coin);  // one shared clip per path
}

TEST_F(AudioClipTest, MissingClipIsNullWithoutAWordAndABrokenOneIsNullWithAWarning) {
  EXPECT_EQ(world.Assets().Load<AudioClip>("Audios/nothing"), nullptr);
  // A path that climbs out with ".." is answered as quietly as an unknown name.
  EXPECT_EQ(world.Assets().Load<AudioClip>("../Audios/coin"), nullptr);
  // Counted before the broken file is loaded, since that load does warn.
  EXPECT_EQ(world.CountLines(LogType::Warning), 0);

  EXPECT_EQ(world.Assets().Load<AudioClip>("Audios/broken"), nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "broken"));

  // A source given no clip stays quiet and never fails.
  auto* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
  source->SetClip(world.Assets().Load<AudioClip>("Audios/nothing"));
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioClipTest, FromBytesTakesAClipOutOfABundle) {
  // No path is involved, so the clip takes its name from the first argument, and the warning for
  // unusable bytes below carries that name too.
  auto clip = AudioClip::FromBytes("jingle", MakeWav({.channels = 2, .frequency = 22050, .frames = 11025}));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "jingle");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  EXPECT_EQ(AudioClip::FromBytes("junk", Bytes{1, 2, 3}), nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "junk"));
}

TEST_F(AudioClipTest, ClipSharedByTwoSourcesIsFreedOnlyAfterBoth) {
  // Only a weak reference, so the test does not keep the clip alive itself and the results of
  // FreeUnused() depend on the sources alone.
  std::weak_ptr<AudioClip> watch = world.Assets().Load<AudioClip>("Audios/coin");
  GameObject* a = world.CreateGameObject("A");
  GameObject* b = world.CreateGameObject("B");
  auto* sa = a->AddComponent<AudioSource>();
  auto* sb = b->AddComponent<AudioSource>();
  sa->SetClip(world.Assets().Load<AudioClip>("Audios/coin"));
  sb->SetClip(world.Assets().Load<AudioClip>("Audios/coin"));
  sa->loop = true;
  sa->Play();
  sb->Play();
  EXPECT_EQ(sa->clip(), sb->clip());

  world.StepFrames(1);
  EXPECT_EQ(world.Assets().FreeUnused(), 0u);
  world.Destroy(a);
  // The frame lets the destruction take effect before the store is asked what it can free.
  world.StepFrames(1);
  EXPECT_EQ(world.Assets().FreeUnused(), 0u);
  EXPECT_NE(world.Assets().Peek<AudioClip>("Audios/coin"), nullptr);

  // The second source's clip has ended by now, but the source still holds it.
  world.StepSeconds(1.0);
  // The clip lasts 0.5 s and this source does not loop, so a full second is well past its end.
  EXPECT_FALSE(sb->isPlaying());
  EXPECT_EQ(world.Assets().FreeUnused(), 0u);

  world.Destroy(b);
  world.StepFrames(1);
  EXPECT_EQ(world.Assets().FreeUnused(), 1u);
  // Peek() does not load. The file is still on disk, so Load() would bring in a fresh clip and
  // hide the release.
  EXPECT_EQ(world.Assets().Peek<AudioClip>("Audios/coin"), nullptr);
  EXPECT_TRUE(watch.expired());
}

TEST_F(AudioClipTest, SourceFromATemplateLoadsItsClipAndClampsItsVolume) {
  auto prefab = PrefabFromText(world, "Speaker", "Speaker.json", R"({
    "name": "Speaker",
    "components": [{"type": "AudioSource", "clip": "Audios/wind", "loop": true, "volume": 3.5, "playOnAwake": true}]
  })");
  ASSERT_NE(prefab, nullptr);
  GameObject* speaker = world.Instantiate(*prefab);
  auto* source = speaker->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip(), nullptr);
  EXPECT_EQ(source->clip()->name(), "wind");
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  // playOnAwake has taken effect by the time Instantiate() returns, with no frame stepped in
  // between.
  EXPECT_TRUE(source->isPlaying());

  // Code that loads a missing clip gets a quiet null, but a template that names one fails as a
  // whole and logs an error.
  auto broken = PrefabFromText(world, "Bad", "Bad.json", R"({
    "name": "Bad", "components": [{"type": "AudioSource", "clip": "Audios/nothing"}]
  })");
  EXPECT_EQ(broken, nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Error, "Audios/nothing"));
}

}  // namespace
}  // namespace dino::test
