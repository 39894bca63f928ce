#pragma once
// Rasterises SVG art with librsvg at its own pixel size times a scale. The size is read
// from the document's width, height and viewBox and checked against a side cap before any
// pixel is allocated, so a tiny file that declares a huge picture is refused.
//
// References to other files (`<use href="_parts.svg#wheel"/>`) resolve against `baseFile`:
// librsvg loads only files in the base file's folder or below it. Without a base file no
// other file is read, and such shapes are left out.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/RgbaImage.h"

namespace dino {

class SvgRasterizer {
 public:
  static constexpr int kMaxSide = 4096;

  // The picture; nullopt with one error line naming `name` when the text is not SVG, has
  // no size, is over the cap at this scale, or cannot be drawn.
  static std::optional<RgbaImage> Rasterize(std::span<const uint8_t> svg, const std::string& name, float scale = 1.f,
                                            const std::filesystem::path& baseFile = {});

  // Whether the bytes look like SVG text (an "<svg" element near the start).
  static bool LooksLikeSvg(std::span<const uint8_t> bytes);
};

}  // namespace dino
