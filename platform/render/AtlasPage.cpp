/*
 * Packs an RGBA image into a page of separately compressed row bands and unpacks it again.
 * ReadHeader turns the raw header words into a table of bands, each with its offset, size and
 * rows, and the decoding functions rely on that table having passed its checks. Bands write to
 * separate rows of one output buffer, so they can be decoded in any order or at the same time.
 * Each decode leaves a flag for its band, and the flags are read only after the decoding is over,
 * which gives one log line however many bands failed.
 */
#include "platform/render/AtlasPage.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>
#include <lz4.h>
#include <lz4hc.h>

#include "platform/assets/FileBytes.h"
#include "platform/object/Log.h"
#include "platform/object/WorkerPool.h"

namespace dino {

namespace {

// Overwrites four bytes that must already exist, as it never grows the vector. Encode uses this to
// fill in sizes it learns later. 4096 is stored as the bytes 0, 16, 0, 0.
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Building the word from single bytes works at any alignment and on any host byte order. The casts
// come before the shifts because a byte would otherwise be promoted to a signed int, which a shift
// by 24 can overflow.
uint32_t GetU32(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
         static_cast<uint32_t>(in[3]) << 24;
}

// LZ4 expands at most 255-fold; a band that claims more than that is lying.
bool CanHold(size_t packed, size_t pixels) { return pixels / 255 <= packed + 16; }

}  // namespace

std::vector<uint8_t> AtlasPage::Encode(const RgbaImage& image, int bandRows) {
  const size_t pitch = image.Pitch();
  // With a pitch of 2048 bytes (512 px), 131072 / 2048 gives 64 rows a band. The inner max avoids
  // dividing by zero for an empty image, the outer one keeps at least one row when a single row
  // exceeds the target.
  if (bandRows <= 0) bandRows = static_cast<int>(std::max<size_t>(1, kBandBytes / std::max<size_t>(pitch, 1)));
  bandRows = std::min(bandRows, std::max(image.height, 1));
  // Rounds up so that a shorter last band is counted: 100 rows in bands of 64 make 2 bands, of 64
  // and 36 rows.
  const int bands = (image.height + bandRows - 1) / bandRows;
  const size_t headerSize = kFixedHeaderSize + 4 * static_cast<size_t>(bands);
  // The whole header is reserved first, because the band sizes and their total are known only
  // after compressing. Those words stay zero until they are filled in below.
  std::vector<uint8_t> out(headerSize);
  std::memcpy(out.data(), kMagic, 4);
  PutU32(out, 4, kVersion);
  PutU32(out, 8, static_cast<uint32_t>(image.width));
  PutU32(out, 12, static_cast<uint32_t>(image.height));
  PutU32(out, 16, static_cast<uint32_t>(bandRows));
  for (int b = 0; b < bands; ++b) {
    const int rows = std::min(bandRows, image.height - b * bandRows);
    const int source = static_cast<int>(pitch * static_cast<size_t>(rows));
    const size_t at = out.size();
    // Grows the output to LZ4's worst case for this band, compresses straight into it, then cuts
    // it back to the bytes really used, so the next band starts right behind.
    out.resize(at + static_cast<size_t>(LZ4_compressBound(source)));
    const int packed = LZ4_compress_HC(reinterpret_cast<const char*>(image.Row(b * bandRows)),
                                       reinterpret_cast<char*>(out.data() + at), source,
                                       static_cast<int>(out.size() - at), LZ4HC_CLEVEL_MAX);
    out.resize(at + static_cast<size_t>(packed));
    PutU32(out, kFixedHeaderSize + 4 * static_cast<size_t>(b), static_cast<uint32_t>(packed));
  }
  PutU32(out, 20, static_cast<uint32_t>(out.size() - headerSize));
  return out;
}

bool AtlasPage::IsPage(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) == 0;
}

std::optional<AtlasPage::Header> AtlasPage::ReadHeader(std::span<const uint8_t> bytes, const std::string& name) {
  return ReadHeader(bytes, bytes.size(), name);
}

// Here `bytes` may be only the start of the file, so the band table is checked against
// bytes.size() while the compressed data is checked against fileSize.
std::optional<AtlasPage::Header> AtlasPage::ReadHeader(std::span<const uint8_t> bytes, uint64_t fileSize,
                                                       const std::string& name) {
  auto fail = [&](const std::string& why) {
    Log::Error(fmt::format("atlas page '{}' {}", name, why));
    return std::nullopt;
  };
  if (bytes.size() < kFixedHeaderSize || !IsPage(bytes))
    return fail(fmt::format("is not a page ({} bytes, no page header)", fileSize));
  const uint32_t version = GetU32(bytes.data() + 4);
  if (version != kVersion) return fail(fmt::format("has version {}, this build reads {}", version, kVersion));
  const uint32_t width = GetU32(bytes.data() + 8), height = GetU32(bytes.data() + 12);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
    return fail(fmt::format("claims {} x {} px; sides must be 1 to {}", width, height, kMaxSide));
  const uint32_t bandRows = GetU32(bytes.data() + 16);
  if (bandRows == 0 || bandRows > height) return fail(fmt::format("claims bands of {} rows in {}", bandRows, height));
  // Both values are at most 4096 by now, so the 32-bit sum cannot wrap.
  const size_t bands = (height + bandRows - 1) / bandRows;
  const size_t headerSize = kFixedHeaderSize + 4 * bands;
  const uint32_t packed = GetU32(bytes.data() + 20);
  // The size comparisons come first: with a file shorter than its header, the subtraction would
  // wrap round to a huge number.
  if (bytes.size() < headerSize || fileSize < headerSize || packed != fileSize - headerSize)
    return fail(fmt::format("claims {} compressed bytes in {} bands but holds {}", packed, bands,
                            fileSize < headerSize ? 0 : fileSize - headerSize));

  Header header;
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  size_t offset = headerSize;
  for (size_t b = 0; b < bands; ++b) {
    Band band;
    band.size = GetU32(bytes.data() + kFixedHeaderSize + 4 * b);
    band.offset = offset;
    band.firstRow = static_cast<int>(b * bandRows);
    band.rows = static_cast<int>(std::min<size_t>(bandRows, height - b * bandRows));
    // Comparing with what is left, rather than adding the size to the offset, cannot overflow.
    // offset never passes fileSize, because each band is checked before it is added.
    if (band.size > fileSize - offset)
      return fail(fmt::format("band {} claims {} bytes, past the end of the page", b, band.size));
    if (!CanHold(band.size, static_cast<size_t>(band.rows) * width * 4))
      return fail(fmt::format("band {}: {} compressed bytes cannot hold {} x {} px", b, band.size, width, band.rows));
    offset += band.size;
    header.bands.push_back(band);
  }
  // A band running past the end has failed already, so this catches tables whose sizes add up to
  // less than the data.
  if (offset != fileSize) return fail("has band sizes that do not add up to its compressed bytes");
  return header;
}

namespace {

// `packed` holds the band's compressed bytes.
bool DecodeBand(const uint8_t* packed, const AtlasPage::Band& band, int width, uint8_t* out) {
  const size_t pitch = static_cast<size_t>(width) * 4;
  const int expected = static_cast<int>(pitch * static_cast<size_t>(band.rows));
  const int got = LZ4_decompress_safe(reinterpret_cast<const char*>(packed),
                                      reinterpret_cast<char*>(out + pitch * static_cast<size_t>(band.firstRow)),
                                      static_cast<int>(band.size), expected);
  // LZ4 returns a negative number for malformed input and a smaller count for a band that ends
  // early. Both differ from expected, so a partly filled band is never accepted.
  return got == expected;
}

// One flag a band, set by whichever thread decodes it.
bool ReportFailedBand(const AtlasPage::Header& header, const std::vector<char>& failed, const std::string& name) {
  const auto bad = std::find(failed.begin(), failed.end(), 1);
  if (bad == failed.end()) return true;
  Log::Error(fmt::format("atlas page '{}' is damaged: band {} does not decode to its {} x {} px", name,
                         bad - failed.begin(), header.width, header.bands[bad - failed.begin()].rows));
  return false;
}

}  // namespace

bool AtlasPage::DecodeInto(std::span<const uint8_t> bytes, const Header& header, uint8_t* out, const std::string& name,
                           WorkerPool* workers) {
  // One char a band rather than vector<bool>, whose flags share bytes: threads setting
  // neighbouring flags there would race.
  std::vector<char> failed(header.bands.size(), 0);
  auto decode = [&](int b) {
    const Band& band = header.bands[static_cast<size_t>(b)];
    failed[static_cast<size_t>(b)] = !DecodeBand(bytes.data() + band.offset, band, header.width, out);
  };
  const int count = static_cast<int>(header.bands.size());
  if (workers)
    workers->Run(count, decode);
  else
    for (int b = 0; b < count; ++b) decode(b);
  return ReportFailedBand(header, failed, name);
}

std::function<bool()> AtlasPage::StartDecodeFile(std::shared_ptr<const OpenedFile> file, Header header, uint8_t* out,
                                                 std::string name, WorkerPool& workers) {
  struct State {
    std::shared_ptr<const OpenedFile> file;
    Header header;
    std::vector<char> failed;
  };
  // The workers and the returned function share this state, so the file, header and flags outlive
  // the call. `out` is only a raw pointer and gets no such protection.
  auto state = std::make_shared<State>(State{std::move(file), std::move(header), {}});
  // The flags must have their final size before Start, since workers may write to them at once.
  state->failed.assign(state->header.bands.size(), 0);
  auto job = workers.Start(static_cast<int>(state->header.bands.size()), [state, out](int b) {
    const Band& band = state->header.bands[static_cast<size_t>(b)];
    auto packed = std::make_unique_for_overwrite<uint8_t[]>(band.size);
    const bool read = state->file->ReadAt(band.offset, packed.get(), band.size);
    // A failed read skips the decode, which would otherwise run on an uninitialised buffer.
    state->failed[static_cast<size_t>(b)] = !read || !DecodeBand(packed.get(), band, state->header.width, out);
  });
  return [state, job, name = std::move(name)] {
    // The flags may be read only after this wait, when no worker still writes them.
    job->Wait();
    return ReportFailedBand(state->header, state->failed, name);
  };
}

std::optional<RgbaImage> AtlasPage::Decode(std::span<const uint8_t> bytes, const std::string& name) {
  const auto header = ReadHeader(bytes, name);
  if (!header) return std::nullopt;
  // The image is allocated only after the header passed, so its sides are at most 4096 px.
  RgbaImage image(header->width, header->height);
  if (!DecodeInto(bytes, *header, image.pixels.data(), name)) return std::nullopt;
  return image;
}

}  // namespace dino
