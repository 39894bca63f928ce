#pragma once
#include "support/TempFolder.h"
// Sound files made in code, so no media is kept in the repository: PCM WAVs of any
// length, and Ogg streams that carry only the pages the length is read from.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace dino::test {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}
inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
inline void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

struct WavSpec {
  int channels = 1;
  int frequency = 8000;
  int bits = 16;
  uint32_t frames = 8000;
  uint32_t extraChunkSize = 0;  // a "LIST" chunk before the data (odd sizes get a pad byte)
  uint32_t missingBytes = 0;    // data cut short of its declared size
};

// A quiet sine so the mixer has something real to decode.
inline Bytes MakeWav(const WavSpec& s) {
  const uint32_t block = static_cast<uint32_t>(s.channels * s.bits / 8);
  const uint32_t dataSize = s.frames * block;
  Bytes b;
  PutTag(b, "RIFF");
  Put32(b, 0);  // patched below
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(s.channels));
  Put32(b, static_cast<uint32_t>(s.frequency));
  Put32(b, static_cast<uint32_t>(s.frequency) * block);
  Put16(b, block);
  Put16(b, static_cast<uint32_t>(s.bits));
  if (s.extraChunkSize) {
    PutTag(b, "LIST");
    Put32(b, s.extraChunkSize);
    b.insert(b.end(), s.extraChunkSize + (s.extraChunkSize & 1), 'x');
  }
  PutTag(b, "data");
  Put32(b, dataSize);
  for (uint32_t f = 0; f < s.frames; ++f) {
    int v = static_cast<int>((f % 40 < 20 ? 1 : -1) * 1000);
    for (int c = 0; c < s.channels; ++c) {
      if (s.bits == 8) b.push_back(static_cast<uint8_t>(128 + v / 256));
      else Put16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
  }
  b.resize(b.size() - s.missingBytes);
  uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = (riff >> (8 * i)) & 0xff;
  return b;
}

inline uint32_t OggCrc(const Bytes& page) {
  uint32_t crc = 0;
  for (uint8_t byte : page) {
    crc ^= static_cast<uint32_t>(byte) << 24;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

inline void AppendOggPage(Bytes& out, uint8_t flags, uint64_t granule, uint32_t serial, uint32_t seq,
                          const Bytes& packet) {
  Bytes page;
  PutTag(page, "OggS");
  page.push_back(0);
  page.push_back(flags);
  Put32(page, static_cast<uint32_t>(granule));
  Put32(page, static_cast<uint32_t>(granule >> 32));
  Put32(page, serial);
  Put32(page, seq);
  Put32(page, 0);  // crc, filled below
  size_t left = packet.size();
  Bytes lacing;
  do {
    size_t n = left < 255 ? left : 255;
    lacing.push_back(static_cast<uint8_t>(n));
    left -= n;
  } while (left > 0 || lacing.back() == 255);
  page.push_back(static_cast<uint8_t>(lacing.size()));
  page.insert(page.end(), lacing.begin(), lacing.end());
  page.insert(page.end(), packet.begin(), packet.end());
  uint32_t crc = OggCrc(page);
  for (int i = 0; i < 4; ++i) page[22 + i] = (crc >> (8 * i)) & 0xff;
  out.insert(out.end(), page.begin(), page.end());
}

struct OggSpec {
  bool opus = false;
  int channels = 2;
  int frequency = 44100;  // ignored for Opus (always 48 kHz)
  uint64_t totalSamples = 88200;
  uint32_t preSkip = 312;
};

// Identification page, a header page, audio pages (one with no packet end, granule -1) and the
// last page, whose granule position is the stream's sample count.
inline Bytes MakeOgg(const OggSpec& s) {
  const uint32_t serial = 0x5eed;
  Bytes id;
  if (s.opus) {
    id = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, static_cast<uint8_t>(s.channels)};
    Put16(id, s.preSkip);
    Put32(id, 48000);
    Put16(id, 0);
    id.push_back(0);
  } else {
    id = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    Put32(id, 0);
    id.push_back(static_cast<uint8_t>(s.channels));
    Put32(id, static_cast<uint32_t>(s.frequency));
    Put32(id, 0);
    Put32(id, 128000);
    Put32(id, 0);
    id.push_back(0xb8);
    id.push_back(1);
  }
  Bytes out;
  AppendOggPage(out, 0x02, 0, serial, 0, id);
  AppendOggPage(out, 0x00, 0, serial, 1, Bytes(40, 3));
  const uint64_t total = s.opus ? s.totalSamples + s.preSkip : s.totalSamples;
  AppendOggPage(out, 0x00, total / 2, serial, 2, Bytes(300, 7));
  AppendOggPage(out, 0x00, ~uint64_t{0}, serial, 3, Bytes(255, 7));
  AppendOggPage(out, 0x04, total, serial, 4, Bytes(100, 7));
  return out;
}


}  // namespace dino::test
