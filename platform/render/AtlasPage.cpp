#include "platform/render/AtlasPage.h"

#include <cstring>
#include <limits>

#include <fmt/format.h>
#include <lz4.h>
#include <lz4hc.h>

#include "platform/object/Log.h"

namespace dino {

namespace {

void PutU32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
         static_cast<uint32_t>(in[3]) << 24;
}

}  // namespace

std::vector<uint8_t> AtlasPage::Encode(const RgbaImage& image) {
  const int source = static_cast<int>(image.pixels.size());
  std::vector<uint8_t> out(kHeaderSize + static_cast<size_t>(LZ4_compressBound(source)));
  const int packed = LZ4_compress_HC(reinterpret_cast<const char*>(image.pixels.data()),
                                     reinterpret_cast<char*>(out.data() + kHeaderSize), source,
                                     static_cast<int>(out.size() - kHeaderSize), LZ4HC_CLEVEL_MAX);
  std::memcpy(out.data(), kMagic, 4);
  PutU32(out.data() + 4, kVersion);
  PutU32(out.data() + 8, static_cast<uint32_t>(image.width));
  PutU32(out.data() + 12, static_cast<uint32_t>(image.height));
  PutU32(out.data() + 16, static_cast<uint32_t>(packed));
  out.resize(kHeaderSize + static_cast<size_t>(packed));
  return out;
}

bool AtlasPage::IsPage(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) == 0;
}

std::optional<AtlasPage::Header> AtlasPage::ReadHeader(std::span<const uint8_t> bytes, const std::string& name) {
  if (bytes.size() < kHeaderSize || !IsPage(bytes)) {
    Log::Error(fmt::format("atlas page '{}' is not a page ({} bytes, no page header)", name, bytes.size()));
    return std::nullopt;
  }
  const uint32_t version = GetU32(bytes.data() + 4);
  if (version != kVersion) {
    Log::Error(fmt::format("atlas page '{}' has version {}, this build reads {}", name, version, kVersion));
    return std::nullopt;
  }
  const uint32_t width = GetU32(bytes.data() + 8), height = GetU32(bytes.data() + 12);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    Log::Error(fmt::format("atlas page '{}' claims {} x {} px; sides must be 1 to {}", name, width, height, kMaxSide));
    return std::nullopt;
  }
  const uint32_t packed = GetU32(bytes.data() + 16);
  if (packed != bytes.size() - kHeaderSize) {
    Log::Error(fmt::format("atlas page '{}' claims {} compressed bytes but holds {}", name, packed,
                           bytes.size() - kHeaderSize));
    return std::nullopt;
  }
  Header header;
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  header.packedBytes = packed;
  // LZ4 expands at most 255-fold; a header asking for more than that is lying.
  if (header.PixelBytes() / 255 > header.packedBytes + 16) {
    Log::Error(fmt::format("atlas page '{}': {} compressed bytes cannot hold {} x {} px", name, packed, width, height));
    return std::nullopt;
  }
  return header;
}

bool AtlasPage::DecodeInto(std::span<const uint8_t> bytes, const Header& header, uint8_t* out,
                           const std::string& name) {
  const int expected = static_cast<int>(header.PixelBytes());
  const int got = LZ4_decompress_safe(reinterpret_cast<const char*>(bytes.data() + kHeaderSize),
                                      reinterpret_cast<char*>(out), static_cast<int>(header.packedBytes), expected);
  if (got != expected) {
    Log::Error(fmt::format("atlas page '{}' is damaged: its pixels do not decode to {} x {}", name, header.width,
                           header.height));
    return false;
  }
  return true;
}

std::optional<RgbaImage> AtlasPage::Decode(std::span<const uint8_t> bytes, const std::string& name) {
  const auto header = ReadHeader(bytes, name);
  if (!header) return std::nullopt;
  RgbaImage image(header->width, header->height);
  if (!DecodeInto(bytes, *header, image.pixels.data(), name)) return std::nullopt;
  return image;
}

}  // namespace dino
