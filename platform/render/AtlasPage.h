#pragma once
// The packed form of art: one atlas page is a small header and the page's RGBA8 pixels (see
// RgbaImage) compressed with LZ4 in bands of rows, each band on its own so that bands
// decode in parallel. Header, little-endian u32 words after the magic:
//   "DBAP"   magic
//   version  1
//   width, height     pixels, 1..4096 each
//   bandRows          rows a band (the last may have fewer), 1..height
//   packed bytes      the compressed bands together, exactly the rest of the file
//   band sizes        one word a band, ceil(height / bandRows) of them
// The sprites on a page are listed by its index (AtlasIndex). The header is checked before
// anything is allocated, and every band must decode to exactly its rows, so a damaged or
// lying page fails with one error line.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/RgbaImage.h"

namespace dino {

class OpenedFile;
class WorkerPool;

class AtlasPage {
 public:
  static constexpr char kMagic[4] = {'D', 'B', 'A', 'P'};
  static constexpr uint32_t kVersion = 1;
  static constexpr int kMaxSide = 4096;
  static constexpr size_t kFixedHeaderSize = 24;
  // Bands of about this many decoded bytes: large enough that handing one to a thread pays.
  static constexpr size_t kBandBytes = 128u << 10;

  struct Band {
    size_t offset = 0;  // in the page's bytes
    size_t size = 0;    // compressed
    int firstRow = 0;
    int rows = 0;
  };
  struct Header {
    int width = 0;
    int height = 0;
    std::vector<Band> bands;
    size_t PixelBytes() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
  };

  // Header plus LZ4 bands (high-compression mode: packing is done once, at build time).
  // bandRows 0 picks rows for bands of about kBandBytes.
  static std::vector<uint8_t> Encode(const RgbaImage& image, int bandRows = 0);

  // Whether the bytes start like a page (magic only; ReadHeader checks the rest).
  static bool IsPage(std::span<const uint8_t> bytes);
  // nullopt with an error line naming `name` when the header is damaged or does not match the
  // byte count.
  static std::optional<Header> ReadHeader(std::span<const uint8_t> bytes, const std::string& name);
  // The same from a page file's first bytes (kMaxHeaderBytes of them, or the whole file when
  // shorter) and the file's size.
  static constexpr size_t kMaxHeaderBytes = kFixedHeaderSize + 4 * static_cast<size_t>(kMaxSide);
  static std::optional<Header> ReadHeader(std::span<const uint8_t> head, uint64_t fileSize, const std::string& name);
  // Decompresses the pixels into `out`, which holds header.PixelBytes() bytes (rows of
  // width * 4 bytes), the bands spread over `workers` when given; false with one error line
  // when the data does not decode to exactly that.
  static bool DecodeInto(std::span<const uint8_t> bytes, const Header& header, uint8_t* out, const std::string& name,
                         WorkerPool* workers = nullptr);
  // Reads and decompresses the bands of a page file in the background on `workers`, each
  // band read by the thread that decodes it: the result waits for the bands and says whether
  // they all decoded (logging the first that did not, or that the file no longer holds).
  // `out` must stay until it has been called.
  static std::function<bool()> StartDecodeFile(std::shared_ptr<const OpenedFile> file, Header header, uint8_t* out,
                                               std::string name, WorkerPool& workers);
  static std::optional<RgbaImage> Decode(std::span<const uint8_t> bytes, const std::string& name);
};

}  // namespace dino
