#pragma once
// The packed form of art: one atlas page is a 20-byte header and the page's RGBA8 pixels
// (see RgbaImage) compressed with LZ4. Header, little-endian:
//   "DBAP"  magic
//   u32     version (1)
//   u32     width, height (pixels, 1..4096 each)
//   u32     compressed byte count (the rest of the file, exactly)
// The sprites on a page are listed by its index (AtlasIndex). The header is checked before
// anything is allocated, and decompression writes into a buffer of exactly width * height * 4
// bytes that must come out full, so a damaged or lying page fails with one error line.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/RgbaImage.h"

namespace dino {

class AtlasPage {
 public:
  static constexpr char kMagic[4] = {'D', 'B', 'A', 'P'};
  static constexpr uint32_t kVersion = 1;
  static constexpr int kMaxSide = 4096;
  static constexpr size_t kHeaderSize = 20;

  struct Header {
    int width = 0;
    int height = 0;
    size_t packedBytes = 0;
    size_t PixelBytes() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
  };

  // Header plus LZ4 (high-compression mode: packing is done once, at build time).
  static std::vector<uint8_t> Encode(const RgbaImage& image);

  // Whether the bytes start like a page (magic only; ReadHeader checks the rest).
  static bool IsPage(std::span<const uint8_t> bytes);
  // nullopt with an error line naming `name` when the header is damaged or does not match the
  // byte count.
  static std::optional<Header> ReadHeader(std::span<const uint8_t> bytes, const std::string& name);
  // Decompresses the pixels into `out`, which holds header.PixelBytes() bytes (rows of
  // width * 4 bytes); false with an error line when the data does not decode to exactly that.
  static bool DecodeInto(std::span<const uint8_t> bytes, const Header& header, uint8_t* out, const std::string& name);
  static std::optional<RgbaImage> Decode(std::span<const uint8_t> bytes, const std::string& name);
};

}  // namespace dino
