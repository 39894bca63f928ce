#pragma once
// Build-time synthesiser for the game's clips. A recipe file (assets/audio/*.json, comments
// allowed) lists clips; each clip mixes events (tones, noise bursts, melodies, groups) into a
// 16-bit 44.1 kHz buffer normalised to a peak level. Loops wrap every sound past the end back
// to the start, so the loop length is exact and the seam is as smooth as the rest.
//
// Recipe file:  { "tempo": bpm (optional default), "clips": [ clip, ... ] }
// Clip:   "name", "folder" ("Audios" | "BundleAudios"), "events": [...]; optional "stereo",
//         "tempo", "length" (s) or "length_beats", "loop" (needs a length), "peak_db" (-3).
// Events: "type" "tone" | "noise" | "melody" | "group"; each may have "at" (s) or "beat",
//         and "repeat" with "every" (s) or "every_beats".
//   tone:   "note" ("C#5") or "freq"; "to_note"/"to_freq" sweep ("sweep": "exp"|"linear",
//           "sweep_time"); "duration" (s) or "beats"; "wave" (sine, triangle, square, saw,
//           warm, bell) or "partials" [[ratio, amp], ...]; "envelope" {attack, decay,
//           sustain, release}; "vibrato" {rate, depth (semitones), delay}; "gain"; "pan".
//   noise:  "duration"/"beats", "envelope", "gain", "pan", "seed",
//           "filter" {type lowpass|highpass|bandpass, freq, to_freq, q}.
//   melody: "notes" "C5:1 E5:0.5 r:0.5 C4+E4+G4:2" (note or chord : beats; a string or a
//           list of strings), "voice" {tone timbre keys}, "legato" (0.9), "transpose", "gain".
//   group:  "events" placed from the group's start, "transpose", "gain".
// A voice with sustain 0 is struck: it rings out its attack and decay even when its
// duration is shorter. Unknown keys are errors, so typos do not pass silently.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dino {

struct SynthEnvelope {
  double attack = 0.005;  // seconds, raised-cosine rise
  double decay = 0.08;    // seconds, exponential-shaped fall to sustain
  double sustain = 0.7;   // level held until the note is released
  double release = 0.08;  // seconds, fall to silence after the note's duration
};

struct SynthFilter {
  enum class Type { None, LowPass, HighPass, BandPass };
  Type type = Type::None;
  double freq = 1000;    // cutoff or centre in Hz at the start
  double toFreq = 1000;  // ... at the end of the sound (equal to freq for a fixed filter)
  double q = 0.707;
};

// One sound after recipes, melodies and repeats have been expanded.
struct SynthVoice {
  enum class Kind { Tone, Noise };
  Kind kind = Kind::Tone;
  double start = 0;     // seconds from the clip start
  double duration = 0;  // held time before the release
  double freq = 440, toFreq = 440;
  bool expSweep = true;
  double sweepTime = 0;                              // 0: sweep over the duration
  std::vector<std::pair<double, double>> partials;  // (frequency ratio, amplitude)
  SynthEnvelope envelope;
  double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0;  // Hz, semitones, seconds
  SynthFilter filter;
  double gain = 1;
  double pan = 0;  // -1 left .. 1 right, stereo clips only
  uint32_t seed = 1;
};

struct ClipRecipe {
  std::string name;
  std::string folder;  // "Audios" or "BundleAudios"
  std::string sourceFile;
  int channels = 1;
  bool loop = false;
  double length = 0;  // seconds; 0 = until the last sound has faded
  double peakDb = -3;
  std::vector<SynthVoice> voices;
};

struct RenderedClip {
  std::string name;
  std::string folder;
  int channels = 1;
  int sampleRate = 44100;
  bool loop = false;
  std::vector<int16_t> samples;  // interleaved
  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

class AudioSynth {
 public:
  static constexpr int kSampleRate = 44100;

  // Parses one recipe file. On failure returns nullopt and sets `error` to a message that
  // names the file and, where known, the clip and the event at fault.
  [[nodiscard]] static std::optional<std::vector<ClipRecipe>> ParseText(std::string_view text,
                                                                        std::string_view fileName,
                                                                        std::string& error);
  [[nodiscard]] static std::optional<std::vector<ClipRecipe>> ParseFile(
      const std::filesystem::path& path, std::string& error);

  static RenderedClip Render(const ClipRecipe& recipe);

  // "A4" -> 440, "C#5", "Bb3"; nullopt for anything else.
  static std::optional<double> NoteFrequency(std::string_view note);

  // Writes a RIFF/WAVE PCM file, creating folders as needed; false with an error line on failure.
  static bool WriteWav(const std::filesystem::path& path, const RenderedClip& clip);
};

}  // namespace dino
