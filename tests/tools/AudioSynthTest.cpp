/*
 * Feeds recipe text to AudioSynth and checks what comes back as numbers rather than by ear. The
 * rendering tests go through ParseOne and Render, then measure frame counts, peak level and single
 * samples of the clip. The others cover the wording of parse errors, note names as frequencies,
 * and a written WAV file that SDL has to read back unchanged. The tests share no state, so they
 * can run in any order.
 */
#include "tools/audiosynth/AudioSynth.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace dino {
namespace {

// A failed parse is reported here with its error text. The caller still gets a default recipe, so
// it runs on and its own checks fail too.
ClipRecipe ParseOne(std::string_view text) {
  std::string error;
  auto clips = AudioSynth::ParseText(text, "test.json", error);
  EXPECT_TRUE(clips.has_value()) << error;
  if (!clips || clips->size() != 1) return {};
  return clips->front();
}

// Peak level relative to 16-bit full scale, over all channels together. A peak of 16384 gives 20 *
// log10(0.5), about -6.02 dB. A silent clip gives minus infinity, which fails a lower bound but
// passes an upper one.
double PeakDbfs(const RenderedClip& clip) {
  int peak = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in int16_t.
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return 20 * std::log10(peak / 32768.0);
}

TEST(AudioSynthTest, RendersAnEffectAtTheTargetPeak) {
  // The recipe text holds a // comment on purpose: the parser has to accept it. No "length" is
  // given, so the clip's length must follow from its events; the noise ends at 0.15 s, well before
  // the tone.
  const auto recipe = ParseOne(R"({
    // a chirp over a soft noise puff
    "clips": [{ "name": "chirp", "folder": "Audios", "events": [
      { "type": "tone", "note": "C5", "to_note": "G5", "duration": 0.2, "wave": "triangle",
        "envelope": { "attack": 0.01, "release": 0.1 } },
      { "type": "noise", "at": 0.05, "duration": 0.1, "gain": 0.3,
        "filter": { "type": "bandpass", "freq": 800, "to_freq": 2000 } }
    ]}]})");
  const auto clip = AudioSynth::Render(recipe);
  EXPECT_EQ(clip.folder, "Audios");
  EXPECT_EQ(clip.channels, 1);
  // Until the tone's release has ended (0.2 + 0.1 s), plus the 10 ms tail.
  EXPECT_NEAR(static_cast<double>(clip.Frames()), 0.31 * 44100, 1.0);
  // The recipe sets no peak, so -3 dB is the default. The 0.01 dB of slack leaves room for
  // rounding to whole sample values.
  EXPECT_LE(PeakDbfs(clip), -3.0 + 0.01);
  EXPECT_GE(PeakDbfs(clip), -3.0 - 0.01);
  // Starting and ending on zero keeps the clip from clicking when it is played on its own.
  EXPECT_EQ(clip.samples.front(), 0);
  EXPECT_EQ(clip.samples.back(), 0);
}

TEST(AudioSynthTest, StereoClipHonoursLengthAndPan) {
  // The tone lasts 0.5 s but "length" is 0.25 s, so the clip must be cut: 0.25 * 44100 = 11025
  // frames, which in stereo is 22050 samples.
  const auto recipe = ParseOne(R"({ "clips": [{ "name": "pan", "folder": "BundleAudios",
    "stereo": true, "length": 0.25, "peak_db": -6,
    "events": [{ "type": "tone", "freq": 440, "duration": 0.5, "pan": -1 }] }]})");
  const auto clip = AudioSynth::Render(recipe);
  ASSERT_EQ(clip.channels, 2);
  EXPECT_EQ(clip.Frames(), 11025u);
  EXPECT_NEAR(PeakDbfs(clip), -6.0, 0.01);
  int right = 0;
  // Samples are interleaved left, right, so the odd indexes are the right channel.
  for (size_t i = 1; i < clip.samples.size(); i += 2) right = std::max(right, std::abs(int{clip.samples[i]}));
  EXPECT_LE(right, 1);  // hard left
  // The second to last sample is the last one on the left, the channel that carries the tone; the
  // right one would be silent anyway.
  EXPECT_EQ(clip.samples[clip.samples.size() - 2], 0);  // cut short, yet ends in silence
}

TEST(AudioSynthTest, LoopHasExactLengthAndAContinuousSeam) {
  // The last note rings across the seam; it must come out at the start of the loop.
  const auto recipe = ParseOne(R"({ "tempo": 120, "clips": [{ "name": "loop", "folder": "Audios",
    "loop": true, "length_beats": 8,
    "events": [
      { "type": "melody", "notes": "C4:2 E4:2 G4:2 C5:3", "legato": 1,
        "voice": { "wave": "warm", "envelope": { "attack": 0.05, "release": 0.4 } } },
      { "type": "noise", "beat": 7.5, "duration": 0.5, "filter": { "type": "lowpass", "freq": 600 } }
    ]}]})");
  // The notes add up to 9 beats in a loop of 8. At 0.5 s a beat C5 runs from 3.0 s to 4.5 s and
  // then releases for 0.4 s, so its end lies past the 4 s loop and has to wrap.
  const auto clip = AudioSynth::Render(recipe);
  ASSERT_EQ(clip.Frames(), 176400u);  // 8 beats at 120 bpm = 4 s
  EXPECT_TRUE(clip.loop);
  // The largest step between neighbouring samples is the yardstick for the seam: the jump from the
  // last sample back to the first may not exceed what the waveform does anyway.
  int maxStep = 0;
  for (size_t i = 1; i < clip.samples.size(); ++i) {
    maxStep = std::max(maxStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
  }
  const int seam = std::abs(clip.samples.front() - clip.samples.back());
  EXPECT_LE(seam, maxStep);
  // Without this check a loop that merely fades to zero at both ends would pass the seam test.
  EXPECT_GT(std::abs(int{clip.samples.front()}), 100);  // the wrapped note is audible there
  EXPECT_LE(PeakDbfs(clip), -3.0 + 0.01);
}

// Errors read from the outside in: file, clip, path to the event, fault. A nested event shows its
// whole path, as in events[1].events[0], and a clip without a name goes by its index, "#0". Faults
// of the file as a whole have no clip part.
TEST(AudioSynthTest, MalformedRecipesNameFileClipAndFault) {
  const struct {
    const char* text;
    const char* expected;  // besides the file name
  } cases[] = {
      {R"({"clips": [{"name": "beep", "folder": "Audios",
          "events": [{"type": "tone", "note": "H4"}]}]})",
       R"(clip "beep": events[0]: "H4" is not a note name)"},
      {R"({"clips": [{"name": "beep", "folder": "Audios",
          "events": [{"type": "tone", "note": "C4", "frq": 3}]}]})",
       R"(clip "beep": events[0]: unknown key "frq")"},
      {R"({"clips": [{"name": "song", "folder": "Audios", "events": [
          {"type": "tone", "freq": 300},
          {"type": "group", "events": [{"type": "melody", "notes": "C4 D4"}]}]}]})",
       R"(clip "song": events[1].events[0]: a melody needs a "tempo")"},
      {R"({"clips": [{"name": "bgm", "folder": "Audios", "loop": true,
          "events": [{"type": "tone", "freq": 300}]}]})",
       R"(clip "bgm": a loop needs "length" or "length_beats")"},
      {R"({"clips": [{"name": "x", "folder": "Sounds", "events": []}]})",
       R"(clip "x": "folder" must be "Audios" or "BundleAudios")"},
      {R"({"clips": [{"name": "x", "folder": "Audios",
          "events": [{"type": "tone", "freq": 300, "wave": "buzz"}]}]})",
       R"(clip "x": events[0]: unknown wave "buzz")"},
      {R"({"tempo": 100, "clips": [{"name": "x", "folder": "Audios",
          "events": [{"type": "melody", "notes": "C4:fast"}]}]})",
       R"(clip "x": events[0]: bad beat count in melody note "C4:fast")"},
      {R"({"clips": [{"name": "x", "folder": "Audios",
          "events": [{"type": "tone", "freq": "high"}]}]})",
       R"(clip "x": events[0]: "freq" must be a number)"},
      {R"({"clips": [{"folder": "Audios", "events": []}]})", R"(clip "#0": a clip needs a "name")"},
      {R"({"clips": [{"name": "x", "folder": "Audios", "events": [
          {"type": "tone", "freq": 300}]}, {"name": "x", "folder": "Audios", "events": [
          {"type": "tone", "freq": 300}]}]})",
       R"(clip "x": the name is used twice)"},
      {R"({"clips": [{"name": "x", "folder": "Audios" )", "not valid JSON"},
      {R"([1, 2])", R"(a recipe file is an object with a "clips" list)"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioSynth::ParseText(c.text, "crashes.json", error).has_value()) << c.text;
    // rfind with position 0 matches only at the very start, so this is a prefix test.
    EXPECT_EQ(error.rfind("crashes.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// A4 is the reference at 440 Hz; C4 lies nine semitones lower, 440 * 2^(-9/12) = 261.626. Octave
// numbers change at C, so Cb4 is the same pitch as B3 although the digits differ. The rejected
// names include a missing octave, an octave out of range, a double sharp and trailing characters.
TEST(AudioSynthTest, NoteNames) {
  EXPECT_DOUBLE_EQ(*AudioSynth::NoteFrequency("A4"), 440.0);
  EXPECT_NEAR(*AudioSynth::NoteFrequency("C4"), 261.626, 0.001);
  EXPECT_NEAR(*AudioSynth::NoteFrequency("A5"), 880.0, 1e-9);
  EXPECT_DOUBLE_EQ(*AudioSynth::NoteFrequency("C#5"), *AudioSynth::NoteFrequency("Db5"));
  EXPECT_NEAR(*AudioSynth::NoteFrequency("B3"), *AudioSynth::NoteFrequency("Cb4"), 1e-9);
  for (const char* bad : {"", "A", "H4", "A#", "A9", "C##4", "C4x", "r"}) {
    EXPECT_FALSE(AudioSynth::NoteFrequency(bad).has_value()) << bad;
  }
}

TEST(AudioSynthTest, WrittenWavLoadsWithSdl) {
  const auto recipe = ParseOne(R"({ "clips": [{ "name": "w", "folder": "Audios", "stereo": true,
    "events": [{ "type": "tone", "note": "E5", "duration": 0.05 }] }]})");
  const auto clip = AudioSynth::Render(recipe);
  // The test creates neither folder itself, so WriteWav has to make the missing ones.
  const auto path = std::filesystem::path(testing::TempDir()) / "dino_synth_test" / "Audios" / "w.wav";
  ASSERT_TRUE(AudioSynth::WriteWav(path, clip));

  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length), nullptr) << SDL_GetError();
  EXPECT_EQ(spec.freq, 44100);
  EXPECT_EQ(spec.format, AUDIO_S16LSB);
  EXPECT_EQ(spec.channels, 2);
  // SDL gives the length in bytes, two for each sample. This must hold before the memcmp below,
  // which reads that many bytes from both buffers.
  ASSERT_EQ(length, clip.samples.size() * 2);
  EXPECT_EQ(std::memcmp(buffer, clip.samples.data(), length), 0);
  SDL_FreeWAV(buffer);
  // Two parents up from w.wav's folder chain is dino_synth_test, so the whole temporary tree goes.
  std::filesystem::remove_all(path.parent_path().parent_path());
}

}  // namespace
}  // namespace dino
