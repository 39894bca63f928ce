#include "platform/audio/AudioHeader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace dino {

namespace {

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) { return static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

bool Tag(std::span<const uint8_t> bytes, size_t at, std::string_view tag) {
  return at + tag.size() <= bytes.size() && std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

}  // namespace

std::optional<AudioInfo> ReadWavInfo(std::span<const uint8_t> bytes) {
  if (!Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return std::nullopt;
  AudioInfo info;
  uint32_t byteRate = 0, blockAlign = 0;
  std::optional<uint64_t> dataSize, factSamples;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    uint64_t size = U32(chunk + 4);
    size_t body = at + 8;
    uint64_t available = bytes.size() - body;
    if (Tag(bytes, at, "fmt ")) {
      if (size < 16 || available < 16) return std::nullopt;
      info.channels = static_cast<int>(U16(chunk + 10));
      info.frequency = static_cast<int>(U32(chunk + 12));
      byteRate = U32(chunk + 16);
      blockAlign = U16(chunk + 20);
    } else if (Tag(bytes, at, "fact") && size >= 4 && available >= 4) {
      factSamples = U32(chunk + 8);
    } else if (Tag(bytes, at, "data")) {
      // A file cut short (or written while streaming, size 0xFFFFFFFF) holds what is there.
      dataSize = std::min(size, available);
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!dataSize || info.channels <= 0 || info.frequency <= 0) return std::nullopt;
  const bool pcm = blockAlign > 0 && byteRate == static_cast<uint32_t>(info.frequency) * blockAlign;
  if (pcm) {
    info.length = static_cast<double>(*dataSize / blockAlign) / info.frequency;
  } else if (factSamples) {
    // Compressed data: the fact chunk counts the decoded samples.
    info.length = static_cast<double>(*factSamples) / info.frequency;
  } else if (byteRate > 0) {
    info.length = static_cast<double>(*dataSize) / byteRate;
  } else {
    return std::nullopt;
  }
  return info;
}

std::optional<AudioInfo> ReadOggInfo(std::span<const uint8_t> bytes) {
  // Walk the pages: the first packet of the first stream says what it is; the last page of
  // that stream carries the total sample count as its granule position.
  std::optional<uint32_t> serial;
  bool opus = false;
  uint64_t preSkip = 0;
  AudioInfo info;
  std::optional<uint64_t> lastGranule;
  size_t at = 0;
  while (Tag(bytes, at, "OggS")) {
    if (at + 27 > bytes.size()) break;
    const uint8_t* page = bytes.data() + at;
    uint64_t granule = U64(page + 6);
    uint32_t pageSerial = U32(page + 14);
    size_t segments = page[26];
    if (at + 27 + segments > bytes.size()) break;
    size_t bodySize = 0;
    for (size_t i = 0; i < segments; ++i) bodySize += page[27 + i];
    size_t body = at + 27 + segments;
    if (body + bodySize > bytes.size()) break;
    if (!serial) {
      // Vorbis identification header: 1 "vorbis" version(4) channels(1) rate(4).
      if (bodySize >= 16 && bytes[body] == 1 && Tag(bytes, body + 1, "vorbis")) {
        info.channels = bytes[body + 11];
        info.frequency = static_cast<int>(U32(bytes.data() + body + 12));
      } else if (bodySize >= 19 && Tag(bytes, body, "OpusHead")) {
        // Opus always decodes at 48 kHz; the granule counts from before the pre-skip.
        opus = true;
        info.channels = bytes[body + 9];
        preSkip = U16(bytes.data() + body + 10);
        info.frequency = 48000;
      } else {
        return std::nullopt;
      }
      serial = pageSerial;
    } else if (pageSerial == *serial && granule != ~uint64_t{0}) {
      lastGranule = granule;
    }
    at = body + bodySize;
  }
  if (!serial || info.channels <= 0 || info.frequency <= 0) return std::nullopt;
  uint64_t samples = lastGranule.value_or(0);
  if (opus) samples = samples > preSkip ? samples - preSkip : 0;
  info.length = static_cast<double>(samples) / info.frequency;
  return info;
}

std::optional<AudioInfo> ReadAudioInfo(std::span<const uint8_t> bytes) {
  if (Tag(bytes, 0, "RIFF")) return ReadWavInfo(bytes);
  if (Tag(bytes, 0, "OggS")) return ReadOggInfo(bytes);
  return std::nullopt;
}

}  // namespace dino
