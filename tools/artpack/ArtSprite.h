#pragma once
// One sprite ready for an atlas: its art rasterised (or decoded), cut to its sidecar's rect,
// with the pivot and pixels per unit the sidecar gives (scaled with the art).
#include <filesystem>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/RgbaImage.h"

namespace dino {

struct ArtSprite {
  std::string name;  // the name the page's index lists it under
  RgbaImage image;
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;

  // Reads `file` (.svg or .png) and its sidecar; SVG at `scale` times its own size. nullopt
  // with error lines naming the file when the art, its sidecar or a shape reference is bad.
  static std::optional<ArtSprite> Load(const std::filesystem::path& file, std::string name, float scale);

  // The sidecar of an art file: "<name>.meta.json" or "<name>.svg.meta.json"; empty when
  // there is none. Both at once is an error (reported by Load).
  static std::filesystem::path SidecarOf(const std::filesystem::path& file);
  // "_<name>.svg": shapes other art uses, never a sprite itself.
  static bool IsShapeLibrary(const std::filesystem::path& file);
  // Every file reference in the SVG text must name a shape library in the art's folder or
  // below it, or librsvg would quietly draw nothing there. False with one error line each.
  static bool CheckReferences(std::string_view svg, const std::filesystem::path& file);
};

}  // namespace dino
