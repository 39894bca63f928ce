/*
 * Turns one art file into an ArtSprite. Load drives the rest: it settles the sidecar first, then
 * either decodes a PNG through SDL or checks an SVG's references and rasterises it, and last cuts
 * the picture to the sidecar's rect. The quality scale touches SVG only, so Load keeps the factor
 * it really applied and uses that one for the rect and the pixels per unit alike. A problem is
 * logged where it is found and comes back as an empty result.
 */
#include "tools/artpack/ArtSprite.h"

#include <cmath>
#include <cstring>
#include <regex>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include "platform/assets/FileBytes.h"
#include "platform/object/Log.h"
#include "platform/render/SvgRasterizer.h"
#include "platform/render/TextureLoader.h"

namespace dino {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxArtBytes = TextureLoader::kMaxFileBytes;

std::optional<RgbaImage> DecodePng(const fs::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    Log::Error(fmt::format("{}: cannot decode: {}", file.string(), IMG_GetError()));
    return std::nullopt;
  }
  // RGBA32 means the bytes R, G, B, A in memory on either endianness. The conversion makes a new
  // surface, so the loaded one can be freed at once.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error(fmt::format("{}: cannot convert to RGBA: {}", file.string(), SDL_GetError()));
    return std::nullopt;
  }
  std::optional<RgbaImage> image;
  // Over the cap, image stays empty and the code still falls through to free the surface.
  if (rgba->w > SvgRasterizer::kMaxSide || rgba->h > SvgRasterizer::kMaxSide) {
    Log::Error(fmt::format("{} is {} x {} px, over the {} px side cap", file.string(), rgba->w, rgba->h,
                           SvgRasterizer::kMaxSide));
  } else {
    image.emplace(rgba->w, rgba->h);
    // Copied row by row because an SDL surface may pad its rows, so its pitch can exceed width *
    // 4.
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(image->Row(y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                  image->Pitch());
  }
  SDL_FreeSurface(rgba);
  return image;
}

// The rect must lie inside the image, as nothing is checked here; Load does that before it calls.
RgbaImage Crop(const RgbaImage& image, const SDL_Rect& r) {
  RgbaImage out(r.w, r.h);
  for (int y = 0; y < r.h; ++y) std::memcpy(out.Row(y), image.Row(r.y + y) + static_cast<size_t>(r.x) * 4, out.Pitch());
  return out;
}

}  // namespace

bool ArtSprite::IsShapeLibrary(const fs::path& file) {
  const std::string name = file.filename().string();
  // "_.svg" is 5 characters, so a library needs at least one character between the underscore and
  // the extension.
  return name.size() > 5 && name.front() == '_' && file.extension() == ".svg";
}

fs::path ArtSprite::SidecarOf(const fs::path& file) {
  std::error_code ec;
  // "body.svg" gives "body.meta.json" here and "body.svg.meta.json" below. The first would win if
  // both existed, which is why Load looks for that case before it calls this.
  fs::path plain = fs::path(file).replace_extension(".meta.json");
  if (fs::is_regular_file(plain, ec)) return plain;
  fs::path full = file.string() + ".meta.json";
  if (fs::is_regular_file(full, ec)) return full;
  return {};
}

bool ArtSprite::CheckReferences(std::string_view svg, const fs::path& file) {
  // This scans text and does not parse XML, so an href inside an SVG comment is checked too. Group
  // 2 holds a double-quoted value, group 3 a single-quoted one.
  static const std::regex kHref(R"re((?:xlink:)?href\s*=\s*("([^"]*)"|'([^']*)'))re");
  bool ok = true;
  const std::string text(svg);
  for (std::sregex_iterator it(text.begin(), text.end(), kHref), end; it != end; ++it) {
    const std::string value = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
    // "_parts.svg#wheel" leaves "_parts.svg"; "#wheel" leaves nothing and is skipped as a
    // reference within the picture.
    const std::string target = value.substr(0, value.find('#'));
    if (target.empty() || value.rfind("data:", 0) == 0) continue;  // inside this file, or inline data
    const fs::path relative(target);
    bool climbs = false;
    // Any ".." part is refused, even in a path that would end up back inside the folder.
    for (const auto& part : relative) climbs = climbs || part == "..";
    std::error_code ec;
    const fs::path library = file.parent_path() / relative;
    if (relative.is_absolute() || target.find(':') != std::string::npos || climbs || !IsShapeLibrary(relative) ||
        !fs::is_regular_file(library, ec)) {
      Log::Error(fmt::format("{}: reference \"{}\" must name a shape library (_name.svg) in the art's folder or "
                             "below it",
                             file.string(), value));
      // The loop goes on, so one run reports each bad reference in the picture.
      ok = false;
    }
  }
  return ok;
}

std::optional<ArtSprite> ArtSprite::Load(const fs::path& file, std::string name, float scale) {
  std::error_code ec;
  const fs::path plainMeta = fs::path(file).replace_extension(".meta.json");
  const fs::path fullMeta = file.string() + ".meta.json";
  if (fs::is_regular_file(plainMeta, ec) && fs::is_regular_file(fullMeta, ec)) {
    Log::Error(fmt::format("{} has two sidecars: {} and {}", file.string(), plainMeta.filename().string(),
                           fullMeta.filename().string()));
    return std::nullopt;
  }
  SpriteMeta meta;
  if (const fs::path sidecar = SidecarOf(file); !sidecar.empty()) {
    std::string error;
    auto bytes = ReadFileBytes(sidecar.string(), 1u << 20, &error);
    if (!bytes) {
      Log::Error(error);
      return std::nullopt;
    }
    auto parsed = TextureLoader::ParseMeta(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                           sidecar.string());
    if (!parsed) return std::nullopt;
    meta = *parsed;
  }

  std::optional<RgbaImage> image;
  // Stays 1 for a PNG, whose pixels are used as they are.
  float artScale = 1.f;
  if (file.extension() == ".png") {
    image = DecodePng(file);
  } else {
    std::string error;
    auto bytes = ReadFileBytes(file.string(), kMaxArtBytes, &error);
    if (!bytes) {
      Log::Error(error);
      return std::nullopt;
    }
    if (!CheckReferences(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file))
      return std::nullopt;
    artScale = scale;
    image = SvgRasterizer::Rasterize(*bytes, file.string(), scale, file);
  }
  if (!image) return std::nullopt;

  ArtSprite sprite;
  sprite.name = std::move(name);
  sprite.pivot = meta.pivot;
  // Scaling both keeps the size in the world: 300 px at 100 per unit become 600 px at 200 per unit
  // at scale 2, still 3 units.
  sprite.pixelsPerUnit = meta.pixelsPerUnit * artScale;
  if (meta.rect) {
    const SDL_Rect r{static_cast<int>(std::lround(meta.rect->x * artScale)),
                     static_cast<int>(std::lround(meta.rect->y * artScale)),
                     static_cast<int>(std::lround(meta.rect->w * artScale)),
                     static_cast<int>(std::lround(meta.rect->h * artScale))};
    // Written as a subtraction, so a huge x plus w cannot overflow.
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x > image->width - r.w || r.y > image->height - r.h) {
      // The size is divided back to art pixels, the unit in which the sidecar's rect is written.
      Log::Error(fmt::format("{}: the sidecar's rect lies outside the {} x {} picture", file.string(),
                             std::lround(image->width / artScale), std::lround(image->height / artScale)));
      return std::nullopt;
    }
    sprite.image = Crop(*image, r);
  } else {
    sprite.image = std::move(*image);
  }
  return sprite;
}

}  // namespace dino
