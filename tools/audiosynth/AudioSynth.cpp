/*
 * Turns JSON sound recipes into 16-bit PCM clips and writes them as WAV files. Parsing flattens a
 * clip's nested groups, repeats and melodies into one list of voices with absolute start times,
 * final frequencies and final gains. Render adds these voices one after another into a buffer of
 * doubles, then fades, normalises and rounds it, and WriteWav stores the result. RecipeErrors
 * thrown deep in the parser gain their position as they pass up through ParseEvents, and ParseText
 * turns them into its error string. Render relies on what the parser has checked, such as a loop
 * having a length.
 */
#include "tools/audiosynth/AudioSynth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/object/Log.h"

namespace dino {

namespace {

using nlohmann::json;
constexpr double kPi = 3.14159265358979323846;

// Parse errors carry only the local complaint; the caller adds file, clip and event.
struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where the parser is inside a clip, for time offsets and for error messages.
struct Context {
  // Absolute within the clip: ParseGroup replaces it with its own start, which already contains
  // the outer offset.
  double offset = 0;     // seconds added to every "at"
  double tempo = 0;      // beats per minute, 0 when the clip has none
  // Adds up through nested groups, while gain multiplies. Each group changes a copy, so its
  // siblings are not affected.
  double transpose = 0;  // semitones
  double gain = 1;
};

// Refusing unknown keys makes a misspelt one fail, where it would otherwise leave the default in
// force without a word.
void CheckKeys(const json& obj, std::initializer_list<const char*> allowed) {
  for (const auto& [key, value] : obj.items()) {
    if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }) ==
        allowed.end()) {
      throw RecipeError(fmt::format("unknown key \"{}\"", key));
    }
  }
}

double Number(const json& obj, const char* key, double fallback) {
  const auto it = obj.find(key);
  // Only a missing key gives the fallback; a key set to null is present and fails the number test.
  if (it == obj.end()) return fallback;
  if (!it->is_number()) throw RecipeError(fmt::format("\"{}\" must be a number", key));
  const double v = it->get<double>();
  if (!std::isfinite(v)) throw RecipeError(fmt::format("\"{}\" must be finite", key));
  return v;
}

double NumberIn(const json& obj, const char* key, double fallback, double lo, double hi) {
  // The fallback passes through the range test too, so a default outside [lo, hi] would fail a
  // recipe that never mentions the key.
  const double v = Number(obj, key, fallback);
  if (v < lo || v > hi) {
    throw RecipeError(fmt::format("\"{}\" is {} but must lie in [{}, {}]", key, v, lo, hi));
  }
  return v;
}

std::string String(const json& obj, const char* key, std::string fallback) {
  const auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_string()) throw RecipeError(fmt::format("\"{}\" must be a string", key));
  return it->get<std::string>();
}

const json& Object(const json& obj, const char* key) {
  // Static, because the function returns a reference and the empty object must outlive the call.
  // Otherwise the reference points into obj and lasts only as long as obj does.
  static const json kEmpty = json::object();
  const auto it = obj.find(key);
  if (it == obj.end()) return kEmpty;
  if (!it->is_object()) throw RecipeError(fmt::format("\"{}\" must be an object", key));
  return *it;
}

double SecondsOrBeats(const json& obj, const char* secondsKey, const char* beatsKey,
                      const Context& ctx, double fallback) {
  const bool hasSeconds = obj.contains(secondsKey);
  const bool hasBeats = obj.contains(beatsKey);
  if (hasSeconds && hasBeats) {
    throw RecipeError(fmt::format("give \"{}\" or \"{}\", not both", secondsKey, beatsKey));
  }
  if (hasBeats) {
    if (ctx.tempo <= 0) throw RecipeError(fmt::format("\"{}\" needs a \"tempo\"", beatsKey));
    // 2 beats at tempo 120 are 2 * 60 / 120 = 1 second.
    return NumberIn(obj, beatsKey, 0, 0, 1e4) * 60.0 / ctx.tempo;
  }
  return NumberIn(obj, secondsKey, fallback, 0, 600);
}

double Frequency(const json& obj, const char* noteKey, const char* freqKey, double fallback,
                 double transpose) {
  const bool hasNote = obj.contains(noteKey);
  if (hasNote && obj.contains(freqKey)) {
    throw RecipeError(fmt::format("give \"{}\" or \"{}\", not both", noteKey, freqKey));
  }
  double f = fallback;
  if (hasNote) {
    const std::string note = String(obj, noteKey, "");
    const auto parsed = AudioSynth::NoteFrequency(note);
    if (!parsed) throw RecipeError(fmt::format("\"{}\" is not a note name", note));
    f = *parsed;
  } else if (obj.contains(freqKey)) {
    // The range holds for the written value, before transposing.
    f = NumberIn(obj, freqKey, 0, 10, 20000);
  } else {
    return fallback;  // already transposed by the caller
  }
  // Applies to plain frequencies as well as notes: 440 Hz transposed by 12 gives 880 Hz.
  return f * std::pow(2.0, transpose / 12.0);
}

// Gives pairs of frequency ratio and amplitude, which RenderVoice sums as sines. The classic
// shapes are cut off after a few harmonics, so they only approximate the ideal waves.
std::vector<std::pair<double, double>> WavePartials(const std::string& wave) {
  std::vector<std::pair<double, double>> p;
  if (wave == "sine") {
    p = {{1, 1}};
  } else if (wave == "triangle") {
    // Odd harmonics with alternating sign: k = 1, 3, 5 give 1, -1/9, 1/25.
    for (int k = 1; k <= 9; k += 2) p.emplace_back(k, ((k / 2) % 2 ? -1.0 : 1.0) / (k * k));
  } else if (wave == "square") {
    for (int k = 1; k <= 15; k += 2) p.emplace_back(k, 1.0 / k);
  } else if (wave == "saw") {
    for (int k = 1; k <= 16; ++k) p.emplace_back(k, 1.0 / k);
  } else if (wave == "warm") {
    p = {{1, 1}, {2, 0.3}, {3, 0.1}};
  } else if (wave == "bell") {
    // The ratios are not whole numbers, so the overtones do not fuse into one pitch, which gives
    // the metallic ring.
    p = {{1, 1}, {2.76, 0.35}, {5.4, 0.15}, {8.93, 0.06}};
  } else {
    throw RecipeError(fmt::format(
        "unknown wave \"{}\" (sine, triangle, square, saw, warm, bell)", wave));
  }
  return p;
}

// Timbre and envelope keys shared by tones and melody voices.
void ReadTimbre(const json& obj, SynthVoice& v) {
  // An explicit list is appended to v.partials, so the voice must come in with none.
  if (obj.contains("partials")) {
    if (obj.contains("wave")) throw RecipeError("give \"wave\" or \"partials\", not both");
    const auto& list = obj.at("partials");
    if (!list.is_array() || list.empty()) {
      throw RecipeError("\"partials\" must be a list of [ratio, amplitude] pairs");
    }
    for (const auto& pair : list) {
      // The ratio must be positive, but an amplitude may be negative, which flips that partial's
      // phase.
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number() ||
          pair[0].get<double>() <= 0) {
        throw RecipeError("\"partials\" must be a list of [ratio, amplitude] pairs");
      }
      v.partials.emplace_back(pair[0].get<double>(), pair[1].get<double>());
    }
  } else {
    v.partials = WavePartials(String(obj, "wave", "sine"));
  }
  // Keys left out keep the values the voice already has, so SynthVoice's own defaults apply.
  const json& env = Object(obj, "envelope");
  CheckKeys(env, {"attack", "decay", "sustain", "release"});
  // A floor on attack and release keeps every sound free of clicks.
  v.envelope.attack = NumberIn(env, "attack", v.envelope.attack, 0.002, 10);
  v.envelope.decay = NumberIn(env, "decay", v.envelope.decay, 0, 10);
  v.envelope.sustain = NumberIn(env, "sustain", v.envelope.sustain, 0, 1);
  v.envelope.release = NumberIn(env, "release", v.envelope.release, 0.005, 10);
  const json& vib = Object(obj, "vibrato");
  CheckKeys(vib, {"rate", "depth", "delay"});
  v.vibratoRate = NumberIn(vib, "rate", 0, 0, 40);
  // In semitones, as RenderVoice divides it by 12.
  v.vibratoDepth = NumberIn(vib, "depth", 0, 0, 12);
  v.vibratoDelay = NumberIn(vib, "delay", 0, 0, 10);
  // Multiplies instead of assigning: the caller must have put the clip's and groups' gain into
  // v.gain before this call.
  v.gain *= NumberIn(obj, "gain", 1, 0, 4);
  v.pan = NumberIn(obj, "pan", 0, -1, 1);
}

// A struck sound (sustain 0) rings out its whole decay, however short its duration.
void RingOut(SynthVoice& v) {
  // With attack 0.002, decay 0.5 and duration 0.2 the voice is held for 0.502 s. It reads the
  // envelope, so it must come after ReadTimbre.
  if (v.envelope.sustain == 0) {
    v.duration = std::max(v.duration, v.envelope.attack + v.envelope.decay);
  }
}

SynthFilter::Type FilterType(const std::string& name) {
  if (name == "lowpass") return SynthFilter::Type::LowPass;
  if (name == "highpass") return SynthFilter::Type::HighPass;
  if (name == "bandpass") return SynthFilter::Type::BandPass;
  throw RecipeError(fmt::format("unknown filter \"{}\" (lowpass, highpass, bandpass)", name));
}

// Declared ahead because the parser is recursive: ParseEvents calls ParseEvent, which calls
// ParseGroup, which calls ParseEvents for the inner list.
void ParseEvents(const json& list, const Context& ctx, std::vector<SynthVoice>& out);

void ParseTone(const json& e, const Context& ctx, double start, std::vector<SynthVoice>& out) {
  // The timing keys are allowed but not read here; ParseEvent has already worked them into start.
  CheckKeys(e, {"type", "at", "beat", "repeat", "every", "every_beats", "note", "freq", "to_note",
                "to_freq", "sweep", "sweep_time", "duration", "beats", "wave", "partials",
                "envelope", "vibrato", "gain", "pan"});
  SynthVoice v;
  v.start = start;
  // The fallback 0 marks "neither key given", since a real frequency is always above it.
  v.freq = Frequency(e, "note", "freq", 0, ctx.transpose);
  if (v.freq <= 0) throw RecipeError("a tone needs \"note\" or \"freq\"");
  // Without a target the voice ends on the frequency it starts with, which SweepAt treats as no
  // sweep.
  v.toFreq = Frequency(e, "to_note", "to_freq", v.freq, ctx.transpose);
  const std::string sweep = String(e, "sweep", "exp");
  if (sweep != "exp" && sweep != "linear") {
    throw RecipeError("\"sweep\" must be \"exp\" or \"linear\"");
  }
  v.expSweep = sweep == "exp";
  // 0 stands for the whole duration, including any time that RingOut adds to it.
  v.sweepTime = NumberIn(e, "sweep_time", 0, 0, 600);
  v.duration = SecondsOrBeats(e, "duration", "beats", ctx, 0.2);
  v.gain = ctx.gain;
  ReadTimbre(e, v);
  RingOut(v);
  out.push_back(std::move(v));
}

void ParseNoise(const json& e, const Context& ctx, double start, std::vector<SynthVoice>& out) {
  CheckKeys(e, {"type", "at", "beat", "repeat", "every", "every_beats", "duration", "beats",
                "envelope", "filter", "gain", "pan", "seed"});
  SynthVoice v;
  v.kind = SynthVoice::Kind::Noise;
  v.start = start;
  v.duration = SecondsOrBeats(e, "duration", "beats", ctx, 0.1);
  v.gain = ctx.gain;
  v.partials = {{1, 1}};
  // The upper limit 4e9 still fits in 32 bits. Noise events without a seed all use 1, so they draw
  // the same random sequence, and so do the repeats of one event.
  v.seed = static_cast<uint32_t>(NumberIn(e, "seed", 1, 0, 4e9));
  const json& f = Object(e, "filter");
  CheckKeys(f, {"type", "freq", "to_freq", "q"});
  // An empty filter object counts as no filter at all.
  if (!f.empty()) {
    v.filter.type = FilterType(String(f, "type", "lowpass"));
    v.filter.freq = NumberIn(f, "freq", 1000, 20, 20000);
    v.filter.toFreq = NumberIn(f, "to_freq", v.filter.freq, 20, 20000);
    v.filter.q = NumberIn(f, "q", 0.707, 0.1, 30);
  }
  json timbre = e;  // envelope, gain and pan read like a tone's
  timbre.erase("filter");
  for (const char* k : {"type", "at", "beat", "repeat", "every", "every_beats", "duration",
                        "beats", "seed"}) {
    timbre.erase(k);
  }
  ReadTimbre(timbre, v);
  v.partials = {{1, 1}};
  RingOut(v);
  out.push_back(std::move(v));
}

// "C5:1 E5:0.5 r:0.5 G4+C5:2": note (or chord joined by '+', or "r" for a rest) and beats.
void ParseMelody(const json& e, const Context& ctx, double start, std::vector<SynthVoice>& out) {
  CheckKeys(e, {"type", "at", "beat", "repeat", "every", "every_beats", "notes", "voice",
                "legato", "transpose", "gain"});
  if (ctx.tempo <= 0) throw RecipeError("a melody needs a \"tempo\"");
  // One string, or a list of strings (a line per phrase reads better in long tunes).
  std::string notes;
  if (const auto it = e.find("notes"); it != e.end() && it->is_array()) {
    for (const auto& line : *it) {
      if (!line.is_string()) throw RecipeError("\"notes\" must be a string or a list of strings");
      // The space keeps the last note of one line from running into the first of the next.
      notes += line.get<std::string>() + " ";
    }
  } else {
    notes = String(e, "notes", "");
  }
  if (notes.find_first_not_of(' ') == std::string::npos) throw RecipeError("a melody needs \"notes\"");
  const double legato = NumberIn(e, "legato", 0.9, 0.05, 1);
  const double transpose = ctx.transpose + NumberIn(e, "transpose", 0, -48, 48);
  const double gain = ctx.gain * NumberIn(e, "gain", 1, 0, 4);
  const json& voiceSpec = Object(e, "voice");
  CheckKeys(voiceSpec, {"wave", "partials", "envelope", "vibrato", "gain", "pan"});
  // The pattern for each note. Timbre, gain and pan are read once; only start, duration and pitch
  // differ from note to note.
  SynthVoice base;
  base.gain = gain;
  ReadTimbre(voiceSpec, base);

  // At tempo 120 a beat is 0.5 s. With legato 0.9, "C5:1 E5:0.5" holds C5 for 0.45 s, starts E5
  // 0.5 s after C5 and holds it for 0.225 s.
  const double beat = 60.0 / ctx.tempo;
  double t = start;
  std::istringstream tokens(notes);
  std::string token;
  while (tokens >> token) {
    const auto colon = token.find(':');
    // Without a colon the whole token is the pitch and the note lasts one beat.
    const std::string pitch = token.substr(0, colon);
    double beats = 1;
    if (colon != std::string::npos) {
      try {
        size_t used = 0;
        beats = std::stod(token.substr(colon + 1), &used);
        // stod stops at the first character it cannot use, so comparing the length it used refuses
        // "1x". This throw and stod's own land in the same handler.
        if (used != token.size() - colon - 1 || beats <= 0) throw std::invalid_argument("beats");
      } catch (const std::exception&) {
        throw RecipeError(fmt::format("bad beat count in melody note \"{}\"", token));
      }
    }
    if (pitch != "r" && pitch != "R") {
      size_t from = 0;
      // The test is <= so that a trailing '+' is caught: "G4+" yields "G4" and then an empty
      // piece, which is not a note name. With < the stray '+' would pass unnoticed.
      while (from <= pitch.size()) {
        size_t plus = pitch.find('+', from);
        if (plus == std::string::npos) plus = pitch.size();
        const auto f = AudioSynth::NoteFrequency(pitch.substr(from, plus - from));
        if (!f) throw RecipeError(fmt::format("\"{}\" in melody is not a note name", token));
        SynthVoice v = base;
        v.start = t;
        v.duration = beats * beat * legato;
        v.freq = v.toFreq = *f * std::pow(2.0, transpose / 12.0);
        // A struck note may now last beyond its beats and overlap the next one.
        RingOut(v);
        out.push_back(std::move(v));
        from = plus + 1;
      }
    }
    // Moves on by the full beats, untouched by legato or ringing out, so the rhythm holds. Chord
    // notes share one t, and a rest does nothing but this step.
    t += beats * beat;
  }
}

void ParseGroup(const json& e, const Context& ctx, double start, std::vector<SynthVoice>& out) {
  CheckKeys(e, {"type", "at", "beat", "repeat", "every", "every_beats", "events", "transpose",
                "gain"});
  Context inner = ctx;
  inner.offset = start;
  inner.transpose += NumberIn(e, "transpose", 0, -48, 48);
  inner.gain *= NumberIn(e, "gain", 1, 0, 4);
  const auto it = e.find("events");
  if (it == e.end()) throw RecipeError("a group needs \"events\"");
  ParseEvents(*it, inner, out);
}

void ParseEvent(const json& e, const Context& ctx, std::vector<SynthVoice>& out) {
  if (!e.is_object()) throw RecipeError("an event must be an object");
  const std::string type = String(e, "type", "");
  // "at" counts from the start of the enclosing group, or of the clip at the top level.
  const double at = ctx.offset + SecondsOrBeats(e, "at", "beat", ctx, 0);
  const int repeat = static_cast<int>(NumberIn(e, "repeat", 1, 1, 4096));
  const double every = SecondsOrBeats(e, "every", "every_beats", ctx, 0);
  if (repeat > 1 && every <= 0) throw RecipeError("\"repeat\" needs \"every\" or \"every_beats\"");
  for (int i = 0; i < repeat; ++i) {
    // Multiplied out from the first start, so rounding does not build up over many repeats: at 1
    // with every 0.25, the copy i = 3 starts at 1.75.
    const double start = at + i * every;
    if (type == "tone") {
      ParseTone(e, ctx, start, out);
    } else if (type == "noise") {
      ParseNoise(e, ctx, start, out);
    } else if (type == "melody") {
      ParseMelody(e, ctx, start, out);
    } else if (type == "group") {
      ParseGroup(e, ctx, start, out);
    } else {
      throw RecipeError(fmt::format("unknown event type \"{}\" (tone, noise, melody, group)", type));
    }
  }
}

void ParseEvents(const json& list, const Context& ctx, std::vector<SynthVoice>& out) {
  if (!list.is_array()) throw RecipeError("\"events\" must be a list");
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      ParseEvent(list[i], ctx, out);
    } catch (const RecipeError& error) {
      // Nested positions read "events[2].events[0]: ...".
      const std::string what = error.what();
      // An inner "events[0]: unknown key" caught at outer index 2 becomes "events[2].events[0]:
      // unknown key"; any other message is joined with a colon.
      const char* joint = what.rfind("events[", 0) == 0 ? "." : ": ";
      throw RecipeError(fmt::format("events[{}]{}{}", i, joint, what));
    }
  }
}

// Fills in everything but the name and source file, which ParseText sets afterwards.
ClipRecipe ParseClip(const json& c, double fileTempo) {
  CheckKeys(c, {"name", "folder", "stereo", "tempo", "length", "length_beats", "loop", "peak_db",
                "events"});
  ClipRecipe clip;
  clip.folder = String(c, "folder", "");
  if (clip.folder != "Audios" && clip.folder != "BundleAudios") {
    throw RecipeError("\"folder\" must be \"Audios\" or \"BundleAudios\"");
  }
  const auto stereo = c.find("stereo");
  if (stereo != c.end() && !stereo->is_boolean()) throw RecipeError("\"stereo\" must be true or false");
  clip.channels = stereo != c.end() && stereo->get<bool>() ? 2 : 1;
  const auto loop = c.find("loop");
  if (loop != c.end() && !loop->is_boolean()) throw RecipeError("\"loop\" must be true or false");
  clip.loop = loop != c.end() && loop->get<bool>();
  Context ctx;
  // The clip's own tempo replaces the file's. A tempo of 0 leaves the clip without one, and beat
  // keys then fail.
  ctx.tempo = NumberIn(c, "tempo", fileTempo, 0, 400);
  // 0 means that Render works out the length from the voices.
  clip.length = SecondsOrBeats(c, "length", "length_beats", ctx, 0);
  // A loop's length sets where its seam falls, and RenderVoice wraps voices around it, so it
  // cannot be guessed from where the last sound ends.
  if (clip.loop && clip.length <= 0) throw RecipeError("a loop needs \"length\" or \"length_beats\"");
  clip.peakDb = NumberIn(c, "peak_db", -3, -40, -0.1);
  const auto events = c.find("events");
  if (events == c.end()) throw RecipeError("a clip needs \"events\"");
  ParseEvents(*events, ctx, clip.voices);
  // Catches an empty list and also a clip made of nothing but rests.
  if (clip.voices.empty()) throw RecipeError("the clip makes no sound");
  return clip;
}

// Envelope level at t seconds into a voice, before the gain.
double EnvelopeAt(const SynthEnvelope& env, double hold, double t) {
  auto held = [&](double x) {
    // Half a cosine wave rises smoothly from 0 to 1, with no corner at either end.
    if (x < env.attack) return 0.5 - 0.5 * std::cos(kPi * x / env.attack);
    const double d = x - env.attack;
    if (env.decay <= 0 || d >= env.decay) return env.sustain;
    constexpr double k = 4;  // curvature of the fall: quick at first, then gentle
    // Shifted and rescaled so the fall runs from exactly 1 at the start of the decay to exactly 0
    // at its end. Halfway through it is about 0.12.
    const double shape = (std::exp(-k * d / env.decay) - std::exp(-k)) / (1 - std::exp(-k));
    return env.sustain + (1 - env.sustain) * shape;
  };
  if (t < hold) return held(t);
  const double r = t - hold;
  if (r >= env.release) return 0;
  // The release starts from the level reached at hold, so a voice let go during its attack or
  // decay falls from there without a jump.
  return held(hold) * (0.5 + 0.5 * std::cos(kPi * r / env.release));
}

// Biquad filter (the usual cookbook forms), retuned as the cutoff sweeps.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void Tune(SynthFilter::Type type, double freq, double q, double rate) {
    // Keeps the cutoff below half the sample rate, beyond which these formulas no longer hold.
    freq = std::clamp(freq, 20.0, 0.45 * rate);
    const double w = 2 * kPi * freq / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double cw = std::cos(w);
    const double a0 = 1 + alpha;
    switch (type) {
      case SynthFilter::Type::LowPass:
        b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2;
        break;
      case SynthFilter::Type::HighPass:
        b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2;
        break;
      case SynthFilter::Type::BandPass:
        b0 = alpha; b1 = 0; b2 = -alpha;
        break;
      case SynthFilter::Type::None:
        b0 = a0; b1 = b2 = 0;
        break;
    }
    // Dividing by a0 here spares Process the division. The history values are left alone, so the
    // filter can be retuned in the middle of a sound.
    b0 /= a0; b1 /= a0; b2 /= a0;
    a1 = -2 * cw / a0;
    a2 = (1 - alpha) / a0;
  }
  double Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The order matters: each older value must be moved on before the newer one overwrites it.
    x2 = x1; x1 = x; y2 = y1; y1 = y;
    return y;
  }
};

double SweepAt(double from, double to, bool exponential, double span, double t) {
  if (from == to || span <= 0) return from;
  const double x = std::clamp(t / span, 0.0, 1.0);
  // From 200 to 800, halfway gives 400 when exponential (equal musical steps in equal time) and
  // 500 when linear. Past the span the clamp holds the target value.
  return exponential ? from * std::pow(to / from, x) : from + (to - from) * x;
}

// Adds one voice to the mix and leaves what is already there, so voices can be rendered in any
// order. The mix holds interleaved frames and must have at least one, which Render sees to.
void RenderVoice(const SynthVoice& v, int channels, bool loop, std::vector<double>& mix) {
  const double rate = AudioSynth::kSampleRate;
  const size_t frames = mix.size() / static_cast<size_t>(channels);
  const auto first = static_cast<size_t>(std::llround(v.start * rate));
  // The release comes after the duration, so a voice sounds longer than the recipe's "duration".
  const auto count = static_cast<size_t>(std::ceil((v.duration + v.envelope.release) * rate));
  const double span = v.sweepTime > 0 ? v.sweepTime : v.duration;
  // Keeps the power constant across the pan: the centre gives about 0.707 on both sides, and -1
  // gives 1 on the left and 0 on the right. A mono clip ignores it.
  const double left = std::cos((v.pan + 1) * kPi / 4), right = std::sin((v.pan + 1) * kPi / 4);

  // Each partial carries its own running phase. The frequency changes during sweeps and vibrato,
  // and computing the sine from time alone would make the wave jump.
  std::vector<double> phases(v.partials.size(), 0.0);
  // Every voice has its own generator, so its noise depends on its seed alone and not on the other
  // voices.
  std::mt19937 noise(v.seed);
  std::uniform_real_distribution<double> white(-1.0, 1.0);
  Biquad filter;
  for (size_t i = 0; i < count; ++i) {
    size_t frame = first + i;
    if (loop) {
      // What rings past the end is added to the beginning, so the seam of a loop carries its
      // tails. Without a loop the rest is dropped.
      frame %= frames;
    } else if (frame >= frames) {
      break;
    }
    const double t = static_cast<double>(i) / rate;
    const double env = EnvelopeAt(v.envelope, v.duration, t);
    double s = 0;
    if (v.kind == SynthVoice::Kind::Tone) {
      double f = SweepAt(v.freq, v.toFreq, v.expSweep, span, t);
      if (v.vibratoDepth > 0 && t > v.vibratoDelay) {
        // The vibrato grows over 0.15 s, because setting in at full depth would make the pitch
        // jump.
        const double fadeIn = std::min(1.0, (t - v.vibratoDelay) / 0.15);
        // A depth of 0.5 swings the pitch by half a semitone each way, a factor of up to about
        // 1.029.
        f *= std::pow(2.0, fadeIn * v.vibratoDepth / 12 * std::sin(2 * kPi * v.vibratoRate * t));
      }
      for (size_t k = 0; k < v.partials.size(); ++k) {
        const double pf = f * v.partials[k].first;
        phases[k] = std::fmod(phases[k] + 2 * kPi * pf / rate, 2 * kPi);
        // A partial too near half the sample rate would fold back as a false tone, so it is left
        // out of the sum. Its phase still runs on and is right when a falling sweep brings it
        // back.
        if (pf < 0.45 * rate) s += v.partials[k].second * std::sin(phases[k]);
      }
    } else {
      s = white(noise);
      if (v.filter.type != SynthFilter::Type::None) {
        // Retuning costs trigonometry, so it happens once in 32 samples. Index 0 is included, so
        // the filter is tuned before its first sample.
        if (i % 32 == 0) {
          filter.Tune(v.filter.type, SweepAt(v.filter.freq, v.filter.toFreq, true, span, t),
                      v.filter.q, rate);
        }
        s = filter.Process(s);
      }
    }
    s *= env * v.gain;
    if (channels == 1) {
      mix[frame] += s;
    } else {
      mix[frame * 2] += s * left;
      mix[frame * 2 + 1] += s * right;
    }
  }
}

}  // namespace

// Reads a letter in either case, an optional '#' or 'b', and one octave digit from 0 to 8;
// anything else gives nullopt. C5 becomes MIDI number 72 and so 440 * 2^(3/12), about 523.25 Hz.
std::optional<double> AudioSynth::NoteFrequency(std::string_view note) {
  if (note.size() < 2) return std::nullopt;
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  size_t pos = 1;
  if (note[pos] == '#') {
    ++semitone;
    ++pos;
  } else if (note[pos] == 'b') {
    --semitone;
    ++pos;
  }
  // The length is compared first, so "C#" is refused before the missing digit would be read.
  if (pos + 1 != note.size() || note[pos] < '0' || note[pos] > '8') return std::nullopt;
  const int octave = note[pos] - '0';
  // The accidental may cross the octave: Cb4 gives 59, the same as B3.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// All or nothing: the first bad clip fails the file, and error is written only then.
std::optional<std::vector<ClipRecipe>> AudioSynth::ParseText(std::string_view text,
                                                             std::string_view fileName,
                                                             std::string& error) {
  json doc;
  try {
    doc = json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    error = fmt::format("{}: not valid JSON: {}", fileName, e.what());
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array()) {
    error = fmt::format("{}: a recipe file is an object with a \"clips\" list", fileName);
    return std::nullopt;
  }
  double fileTempo = 0;
  try {
    CheckKeys(doc, {"tempo", "clips"});
    fileTempo = NumberIn(doc, "tempo", 0, 0, 400);
  } catch (const RecipeError& e) {
    error = fmt::format("{}: {}", fileName, e.what());
    return std::nullopt;
  }
  std::vector<ClipRecipe> clips;
  const auto& list = doc["clips"];
  for (size_t i = 0; i < list.size(); ++i) {
    // Until the name has been read, messages call the clip by its position, such as "#3".
    std::string clipName = fmt::format("#{}", i);
    try {
      if (!list[i].is_object()) throw RecipeError("a clip must be an object");
      const std::string name = String(list[i], "name", "");
      if (name.empty()) throw RecipeError("a clip needs a \"name\"");
      clipName = name;
      ClipRecipe clip = ParseClip(list[i], fileTempo);
      clip.name = name;
      clip.sourceFile = std::string(fileName);
      for (const auto& other : clips) {
        // Names are compared within this file only.
        if (other.name == name) throw RecipeError("the name is used twice in this file");
      }
      clips.push_back(std::move(clip));
    } catch (const RecipeError& e) {
      error = fmt::format("{}: clip \"{}\": {}", fileName, clipName, e.what());
      return std::nullopt;
    } catch (const json::exception& e) {
      // Errors raised by the JSON library itself get the same file and clip prefix.
      error = fmt::format("{}: clip \"{}\": {}", fileName, clipName, e.what());
      return std::nullopt;
    }
  }
  return clips;
}

std::optional<std::vector<ClipRecipe>> AudioSynth::ParseFile(const std::filesystem::path& path,
                                                             std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot be read", path.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Messages about the content carry the bare file name, not the whole path.
  return ParseText(text.str(), path.filename().string(), error);
}

RenderedClip AudioSynth::Render(const ClipRecipe& recipe) {
  RenderedClip out;
  out.name = recipe.name;
  out.folder = recipe.folder;
  out.channels = recipe.channels;
  out.loop = recipe.loop;

  size_t frames = 0;
  if (recipe.length > 0) {
    frames = static_cast<size_t>(std::llround(recipe.length * kSampleRate));
  } else {
    double end = 0;
    // A voice ends after its release, not at its duration.
    for (const auto& v : recipe.voices) end = std::max(end, v.start + v.duration + v.envelope.release);
    // The extra 0.01 s leaves room after the last voice, longer than the closing fade below, so
    // the fade does not touch the sound.
    frames = static_cast<size_t>(std::ceil((end + 0.01) * kSampleRate));
  }
  // At least one frame, since RenderVoice takes the remainder by this count for loops.
  frames = std::max<size_t>(frames, 1);
  std::vector<double> mix(frames * static_cast<size_t>(recipe.channels), 0.0);
  for (const auto& v : recipe.voices) RenderVoice(v, recipe.channels, recipe.loop, mix);

  if (!recipe.loop) {
    // A clip cut short by its "length" still ends in silence.
    const size_t fade = std::min<size_t>(frames, kSampleRate / 200);
    // Counts back from the last frame, which gets gain 0, over the final 5 ms. Loops skip this, as
    // the dip would be heard at the seam.
    for (size_t i = 0; i < fade; ++i) {
      const double g = static_cast<double>(i) / static_cast<double>(fade);
      for (int c = 0; c < recipe.channels; ++c) mix[(frames - 1 - i) * recipe.channels + c] *= g;
    }
  }

  double peak = 0;
  // One peak for both channels keeps the stereo balance. It is taken after the fade, so it matches
  // what is written.
  for (double s : mix) peak = std::max(peak, std::abs(s));
  const double target = std::pow(10.0, recipe.peakDb / 20.0);
  // At -3 dB the loudest sample lands near 23197. Gains therefore only weigh voices against each
  // other within a clip: doubling all of them changes nothing. A silent mix gets scale 0 to avoid
  // dividing by zero.
  const double scale = peak > 0 ? target * 32767.0 / peak : 0;
  out.samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    out.samples[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale), -32767L, 32767L));
  }
  return out;
}

bool AudioSynth::WriteWav(const std::filesystem::path& path, const RenderedClip& clip) {
  std::error_code ec;
  // The error code is not looked at: if the folder cannot be made, opening the file fails and is
  // reported.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log::Error(fmt::format("Cannot write {}", path.string()));
    return false;
  }
  // Written byte by byte because WAV is little-endian whatever the machine is.
  auto u32 = [&](uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    out.write(b, 4);
  };
  auto u16 = [&](uint16_t v) {
    const char b[2] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
  };
  // samples counts every channel's values, two bytes each.
  const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  const auto channels = static_cast<uint16_t>(clip.channels);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(static_cast<uint32_t>(clip.sampleRate));
  // Bytes per second, then bytes per frame: both follow from two bytes per sample and channel.
  u32(static_cast<uint32_t>(clip.sampleRate) * channels * 2);
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (int16_t s : clip.samples) u16(static_cast<uint16_t>(s));
  // Stream errors stick, so one test after the flush covers all writes above, including a disk
  // that filled up while data was still buffered.
  if (!out.flush()) {
    Log::Error(fmt::format("Cannot write {}", path.string()));
    return false;
  }
  return true;
}

}  // namespace dino
