#pragma once
// Decodes downloaded picture bytes. The format is taken from the first bytes only, and the
// header's dimensions are checked before any decoder sees the data, so a hostile header
// cannot make us allocate a huge surface.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/net/Picture.h"

namespace dino {

enum class PictureFormat { Unknown, Png, Jpeg };

struct PictureSize {
  int width = 0;
  int height = 0;
};

class PictureDecoder {
 public:
  explicit PictureDecoder(int maxSide = 4096) : maxSide_(maxSide) {}

  // nullptr on failure, with the reason in `error`.
  [[nodiscard]] std::shared_ptr<Picture> Decode(std::span<const uint8_t> bytes,
                                                std::string& error) const;

  static PictureFormat Sniff(std::span<const uint8_t> bytes);
  // Width and height as the header states them; nullopt (with `error`) when unreadable.
  static std::optional<PictureSize> ReadHeaderSize(std::span<const uint8_t> bytes,
                                                   PictureFormat format, std::string& error);

  int MaxSide() const { return maxSide_; }

 private:
  int maxSide_;
};

}  // namespace dino
