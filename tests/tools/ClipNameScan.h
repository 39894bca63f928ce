#pragma once
// Finds the clip names the game's sources and data files ask for, so a test can check that
// each one has a recipe.
//
// C++: the string literals in the arguments of the audio manager's clip calls (PlaySound,
// PlayOneShot, PlayRandom, IsPlaying, ...) and of wrappers that pass their arguments on to
// them. A name in the arguments (a constant, a helper call) is followed to its definition in
// the same file: the literals there count, and a helper call ("prefix", N) counts as the
// numbered names prefix1..prefixN.
// JSON: every string under a key that names a clip, a sound, audio or music
// ("mCarAudioStruct": {"start": ...}, "clip": "Audios/coin", "soundName": ...), the last
// path segment of each.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace dino::test {

// One C++ source text.
std::set<std::string> ClipNamesInSource(std::string_view source);
// One JSON text (comments allowed); an unreadable text adds nothing and sets `error`.
std::set<std::string> ClipNamesInJson(std::string_view json, std::string* error = nullptr);
// Every .h/.cpp and .json file below `folder`, by the rules above.
std::set<std::string> ClipNamesBelow(const std::filesystem::path& folder);

}  // namespace dino::test
