/*
 * Works out channels, sample rate and length of WAV and Ogg clips from their headers, without
 * decoding samples. WavInfo and OggInfo are written against ClipBytes, so the same walks serve a
 * buffer in memory and an open file. AudioInfoOf picks one of them by the first four bytes. Each
 * piece is bounds-checked by Read, and a clip whose format or rate cannot be established gives
 * nullopt.
 */
#include "platform/audio/AudioHeader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

namespace dino {

namespace {

// Assembled byte by byte in little-endian order, which works at unaligned addresses and on hosts
// of either endianness.
uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) { return static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

// A clip's bytes, read a piece at a time: the walks below look at headers only.
class ClipBytes {
 public:
  virtual ~ClipBytes() = default;
  virtual uint64_t size() const = 0;
  // False when the piece does not lie wholly inside the bytes or cannot be read.
  virtual bool Read(uint64_t at, size_t count, uint8_t* out) const = 0;

  // Tags longer than the 8-byte buffer give false, as does a tag that would run past the end.
  bool Tag(uint64_t at, std::string_view tag) const {
    uint8_t found[8];
    return tag.size() <= sizeof found && Read(at, tag.size(), found) &&
           std::memcmp(found, tag.data(), tag.size()) == 0;
  }
};

class MemoryBytes : public ClipBytes {
 public:
  explicit MemoryBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint64_t size() const override { return bytes_.size(); }
  bool Read(uint64_t at, size_t count, uint8_t* out) const override {
    // Compares by subtraction because at + count could wrap around; the first test keeps size - at
    // from going below zero.
    if (at > bytes_.size() || count > bytes_.size() - at) return false;
    std::memcpy(out, bytes_.data() + at, count);
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
};

// Owns the descriptor and closes it on destruction, hence no copying: a second owner would close
// it twice.
class FileBytes : public ClipBytes {
 public:
  FileBytes(int fd, uint64_t size) : fd_(fd), size_(size) {}
  ~FileBytes() override { close(fd_); }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  uint64_t size() const override { return size_; }
  bool Read(uint64_t at, size_t count, uint8_t* out) const override {
    if (at > size_ || count > size_ - at) return false;
    size_t done = 0;
    while (done < count) {
      const ssize_t got = pread(fd_, out + done, count - done, static_cast<off_t>(at + done));
      if (got < 0 && errno == EINTR) continue;
      // Zero means the file has become shorter than size_ since it was measured; without this the
      // loop would not end.
      if (got <= 0) return false;
      done += static_cast<size_t>(got);
    }
    return true;
  }

 private:
  int fd_;
  uint64_t size_;
};

// Walks the RIFF chunks from offset 12, past the tag, size and "WAVE". Chunks may come in any
// order, as the length is worked out after the walk; unknown ones are skipped.
std::optional<AudioInfo> WavInfo(const ClipBytes& bytes) {
  if (!bytes.Tag(0, "RIFF") || !bytes.Tag(8, "WAVE")) return std::nullopt;
  AudioInfo info;
  uint32_t byteRate = 0, blockAlign = 0;
  std::optional<uint64_t> dataSize, factSamples;
  const uint64_t total = bytes.size();
  uint64_t at = 12;
  while (at + 8 <= total) {
    uint8_t head[8];
    if (!bytes.Read(at, sizeof head, head)) return std::nullopt;
    const std::string_view tag(reinterpret_cast<const char*>(head), 4);
    // Held in 64 bits so that adding a chunk size of up to 0xFFFFFFFF to the offset does not wrap
    // back into the file.
    uint64_t size = U32(head + 4);
    uint64_t body = at + 8;
    uint64_t available = total - body;
    if (tag == "fmt ") {
      uint8_t fmt[16];
      if (size < 16 || available < 16 || !bytes.Read(body, sizeof fmt, fmt)) return std::nullopt;
      info.channels = static_cast<int>(U16(fmt + 2));
      info.frequency = static_cast<int>(U32(fmt + 4));
      byteRate = U32(fmt + 8);
      blockAlign = U16(fmt + 12);
    } else if (tag == "fact" && size >= 4 && available >= 4) {
      uint8_t fact[4];
      if (!bytes.Read(body, sizeof fact, fact)) return std::nullopt;
      factSamples = U32(fact);
    } else if (tag == "data") {
      // A file cut short (or written while streaming, size 0xFFFFFFFF) holds what is there.
      dataSize = std::min(size, available);
    }
    // A 5-byte chunk advances by 6. An oversized length puts the offset beyond the total and ends
    // the walk.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  // A rate too large for int has turned negative in the cast and is refused here too.
  if (!dataSize || info.channels <= 0 || info.frequency <= 0) return std::nullopt;
  // The format code is not consulted: data counts as uncompressed when the byte rate equals rate
  // times frame size. With 44100 Hz and 4-byte frames that is 176400, and 352800 data bytes make
  // 88200 frames, or 2 seconds. The integer division drops a partial last frame.
  const bool pcm = blockAlign > 0 && byteRate == static_cast<uint32_t>(info.frequency) * blockAlign;
  if (pcm) {
    info.length = static_cast<double>(*dataSize / blockAlign) / info.frequency;
  } else if (factSamples) {
    // Compressed data: the fact chunk counts the decoded samples.
    info.length = static_cast<double>(*factSamples) / info.frequency;
  } else if (byteRate > 0) {
    // With no sample count to go by, the header's byte rate gives an approximate length.
    info.length = static_cast<double>(*dataSize) / byteRate;
  } else {
    return std::nullopt;
  }
  return info;
}

std::optional<AudioInfo> OggInfo(const ClipBytes& bytes) {
  // Walk the pages: the first packet of the first stream says what it is; the last page of
  // that stream carries the total sample count as its granule position.
  std::optional<uint32_t> serial;
  bool opus = false;
  uint64_t preSkip = 0;
  AudioInfo info;
  std::optional<uint64_t> lastGranule;
  const uint64_t total = bytes.size();
  uint64_t at = 0;
  while (bytes.Tag(at, "OggS")) {
    // Room for the fixed 27-byte page header and the largest segment table, whose count is a
    // single byte.
    uint8_t page[27 + 255];
    if (at + 27 > total || !bytes.Read(at, 27, page)) break;
    uint64_t granule = U64(page + 6);
    uint32_t pageSerial = U32(page + 14);
    size_t segments = page[26];
    if (at + 27 + segments > total || !bytes.Read(at + 27, segments, page + 27)) break;
    uint64_t bodySize = 0;
    // The body length is the sum of the segment sizes: entries 255, 255 and 10 make 520 bytes.
    for (size_t i = 0; i < segments; ++i) bodySize += page[27 + i];
    uint64_t body = at + 27 + segments;
    // A page cut off at the end of the file stops the walk, and the length comes from the last
    // whole page.
    if (body + bodySize > total) break;
    if (!serial) {
      // Zero-filled, because a body shorter than 19 bytes fills just part of it.
      uint8_t packet[19] = {};
      if (!bytes.Read(body, std::min<uint64_t>(bodySize, sizeof packet), packet)) return std::nullopt;
      const std::string_view start(reinterpret_cast<const char*>(packet), sizeof packet);
      // Vorbis identification header: 1 "vorbis" version(4) channels(1) rate(4).
      if (bodySize >= 16 && packet[0] == 1 && start.substr(1, 6) == "vorbis") {
        info.channels = packet[11];
        info.frequency = static_cast<int>(U32(packet + 12));
      } else if (bodySize >= 19 && start.substr(0, 8) == "OpusHead") {
        // Opus always decodes at 48 kHz; the granule counts from before the pre-skip.
        opus = true;
        info.channels = packet[9];
        preSkip = U16(packet + 10);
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
  // A stream with no usable page after the first gets length 0 and still counts as valid.
  uint64_t samples = lastGranule.value_or(0);
  // For Opus, a last granule of 48312 with a pre-skip of 312 leaves 48000 samples, 1 second. The
  // comparison keeps the unsigned subtraction from wrapping.
  if (opus) samples = samples > preSkip ? samples - preSkip : 0;
  info.length = static_cast<double>(samples) / info.frequency;
  return info;
}

std::optional<AudioInfo> AudioInfoOf(const ClipBytes& bytes) {
  if (bytes.Tag(0, "RIFF")) return WavInfo(bytes);
  if (bytes.Tag(0, "OggS")) return OggInfo(bytes);
  return std::nullopt;
}

}  // namespace

std::optional<AudioInfo> ReadWavInfo(std::span<const uint8_t> bytes) { return WavInfo(MemoryBytes(bytes)); }

std::optional<AudioInfo> ReadOggInfo(std::span<const uint8_t> bytes) { return OggInfo(MemoryBytes(bytes)); }

std::optional<AudioInfo> ReadAudioInfo(std::span<const uint8_t> bytes) { return AudioInfoOf(MemoryBytes(bytes)); }

std::optional<AudioInfo> ReadAudioInfoFromFile(const std::string& path, uint64_t maxBytes, std::string* error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = fmt::format("cannot open '{}': {}", path, std::strerror(errno));
    return std::nullopt;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    if (error) *error = fmt::format("'{}' is not a readable file", path);
    return std::nullopt;
  }
  const auto size = static_cast<uint64_t>(status.st_size);
  if (size > maxBytes) {
    close(fd);
    if (error) *error = fmt::format("'{}' is too large ({} bytes, at most {})", path, size, maxBytes);
    return std::nullopt;
  }
  // The descriptor passes to the temporary FileBytes, which closes it once the result is made; the
  // returns above have to close it themselves.
  return AudioInfoOf(FileBytes(fd, size));
}

}  // namespace dino
