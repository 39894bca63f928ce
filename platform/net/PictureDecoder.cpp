#include "platform/net/PictureDecoder.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace dino {

namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t ReadBE32(std::span<const uint8_t> b, size_t at) {
  return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
         uint32_t(b[at + 3]);
}

uint16_t ReadBE16(std::span<const uint8_t> b, size_t at) {
  return uint16_t((b[at] << 8) | b[at + 1]);
}

std::optional<PictureSize> PngSize(std::span<const uint8_t> b, std::string& error) {
  // Signature, then the IHDR chunk: length (13), type, width, height.
  if (b.size() < 24 || ReadBE32(b, 8) != 13 || !std::equal(b.begin() + 12, b.begin() + 16,
                                                           reinterpret_cast<const uint8_t*>("IHDR"))) {
    error = "PNG header is missing or damaged";
    return std::nullopt;
  }
  uint32_t w = ReadBE32(b, 16), h = ReadBE32(b, 20);
  if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) {
    error = "PNG header has an invalid size";
    return std::nullopt;
  }
  return PictureSize{int(w), int(h)};
}

bool IsStartOfFrame(uint8_t marker) {
  // C0..CF are frame headers except DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> JpegSize(std::span<const uint8_t> b, std::string& error) {
  size_t at = 2;  // past SOI
  while (true) {
    // Markers may be preceded by any number of fill bytes (FF).
    if (at >= b.size() || b[at] != 0xFF) break;
    while (at < b.size() && b[at] == 0xFF) ++at;
    if (at >= b.size()) break;
    uint8_t marker = b[at++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) break;  // end of image or scan before any frame
    if (at + 2 > b.size()) break;
    uint16_t length = ReadBE16(b, at);
    if (length < 2) break;
    if (IsStartOfFrame(marker)) {
      // length, precision, height, width
      if (length < 7 || at + 7 > b.size()) break;
      return PictureSize{ReadBE16(b, at + 5), ReadBE16(b, at + 3)};
    }
    at += length;
  }
  error = "JPEG frame header is missing or damaged";
  return std::nullopt;
}

// libjpeg pads a cut-off scan with grey instead of failing, so a truncated file is caught
// here: past the first scan there must be an end-of-image marker. Inside entropy-coded data
// FF is always followed by 00 or a restart marker, so FF D9 there can only be the real end.
bool JpegHasEnd(std::span<const uint8_t> b) {
  size_t at = 2;
  while (at + 4 <= b.size() && b[at] == 0xFF) {
    uint8_t marker = b[at + 1];
    if (marker == 0xFF) { ++at; continue; }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { at += 2; continue; }
    if (marker == 0xD9) return false;
    size_t next = at + 2 + ReadBE16(b, at + 2);
    if (marker == 0xDA) {
      for (size_t i = next; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xD9) return true;
      return false;
    }
    at = next;
  }
  return false;
}

}  // namespace

PictureFormat PictureDecoder::Sniff(std::span<const uint8_t> b) {
  if (b.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), b.begin()))
    return PictureFormat::Png;
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return PictureFormat::Jpeg;
  return PictureFormat::Unknown;
}

std::optional<PictureSize> PictureDecoder::ReadHeaderSize(std::span<const uint8_t> bytes,
                                                          PictureFormat format, std::string& error) {
  switch (format) {
    case PictureFormat::Png: return PngSize(bytes, error);
    case PictureFormat::Jpeg: return JpegSize(bytes, error);
    case PictureFormat::Unknown: break;
  }
  error = "not a PNG or JPEG picture";
  return std::nullopt;
}

std::shared_ptr<Picture> PictureDecoder::Decode(std::span<const uint8_t> bytes,
                                                std::string& error) const {
  PictureFormat format = Sniff(bytes);
  std::optional<PictureSize> size = ReadHeaderSize(bytes, format, error);
  if (!size) return nullptr;
  if (size->width <= 0 || size->height <= 0 || size->width > maxSide_ || size->height > maxSide_) {
    error = fmt::format("picture size {} x {} is outside 1..{}", size->width, size->height, maxSide_);
    return nullptr;
  }
  if (bytes.size() > size_t(INT32_MAX)) {
    error = "picture data too large";
    return nullptr;
  }
  if (format == PictureFormat::Jpeg && !JpegHasEnd(bytes)) {
    error = "JPEG data is truncated";
    return nullptr;
  }

  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) {
    error = fmt::format("cannot read picture bytes: {}", SDL_GetError());
    return nullptr;
  }
  // Only the loader of the sniffed format, never a guessing loader.
  SDL_Surface* loaded = format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  SDL_RWclose(rw);
  if (!loaded) {
    error = fmt::format("{} decode failed: {}", format == PictureFormat::Png ? "PNG" : "JPEG",
                        IMG_GetError());
    return nullptr;
  }
  if (loaded->w != size->width || loaded->h != size->height) {
    SDL_FreeSurface(loaded);
    error = "decoded picture does not match its header size";
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = fmt::format("picture conversion failed: {}", SDL_GetError());
    return nullptr;
  }
  return std::make_shared<Picture>(rgba);
}

}  // namespace dino
