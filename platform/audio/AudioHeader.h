#pragma once
// What a clip's file header says: channel count, sample rate and length. Read from the
// bytes alone so a silent run (no audio device) keeps every clip's true length.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace dino {

struct AudioInfo {
  int channels = 0;
  int frequency = 0;      // samples per second
  double length = 0;      // seconds
};

// RIFF/WAVE: the fmt and data chunks (and fact, for compressed data).
std::optional<AudioInfo> ReadWavInfo(std::span<const uint8_t> bytes);
// Ogg Vorbis or Ogg Opus: the identification header and the last page's granule position.
std::optional<AudioInfo> ReadOggInfo(std::span<const uint8_t> bytes);
// Either of the above, chosen by the first bytes.
std::optional<AudioInfo> ReadAudioInfo(std::span<const uint8_t> bytes);
// The same from a file, reading only the headers (a silent run needs nothing else). A file
// that cannot be opened or is larger than maxBytes gives nullopt with `error` saying why;
// one that is no sound file gives nullopt and leaves `error` alone.
std::optional<AudioInfo> ReadAudioInfoFromFile(const std::string& path, uint64_t maxBytes, std::string* error);

}  // namespace dino
