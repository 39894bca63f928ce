/*
 * Turns SVG bytes into a straight-alpha RGBA picture by way of a cairo surface. Rasterize parses
 * the document, settles its size, checks the cap, renders and then converts the pixels. The
 * library objects sit in owning pointers, so each early return releases whatever was made up to
 * then.
 */
#include "platform/render/SvgRasterizer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include "platform/object/Log.h"

namespace dino {

namespace {

struct GObjectFree {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct SurfaceFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoFree {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
template <class T>
using GPtr = std::unique_ptr<T, GObjectFree>;

// Takes ownership of the error and frees it, so the caller must not use the pointer afterwards.
// The text is copied out first.
std::string TakeMessage(GError* error) {
  std::string text = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

// The art's size in CSS pixels: width and height when they are absolute, else the viewBox.
std::optional<glm::dvec2> ArtSize(RsvgHandle* handle) {
  double width = 0, height = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) return glm::dvec2{width, height};
  gboolean hasViewBox = FALSE;
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
  if (hasViewBox) return glm::dvec2{viewBox.width, viewBox.height};
  return std::nullopt;
}

// Cairo keeps premultiplied alpha in native-endian 32-bit words; textures want RGBA bytes
// with straight alpha.
void CopyUnpremultiplied(cairo_surface_t* surface, RgbaImage& image) {
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; ++y) {
    // Rows are found through cairo's stride, which may be wider than width * 4; the output rows
    // have no gaps.
    const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* out = image.Row(y);
    for (int x = 0; x < image.width; ++x, out += 4) {
      const uint32_t px = in[x];
      const uint32_t a = px >> 24;
      // Fully transparent pixels hold no colour to recover, and dividing by their alpha would be a
      // division by zero.
      if (a == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        continue;
      }
      const uint32_t r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
      // Adding a / 2 rounds to nearest instead of down. A stored red of 64 at alpha 128 gives
      // (16320 + 64) / 128 = 128.
      out[0] = static_cast<uint8_t>((r * 255 + a / 2) / a);
      out[1] = static_cast<uint8_t>((g * 255 + a / 2) / a);
      out[2] = static_cast<uint8_t>((b * 255 + a / 2) / a);
      out[3] = static_cast<uint8_t>(a);
    }
  }
}

}  // namespace

bool SvgRasterizer::LooksLikeSvg(std::span<const uint8_t> bytes) {
  // Only the first 4096 bytes are searched, so an svg element that starts after a longer preamble
  // is not recognised.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), std::min<size_t>(bytes.size(), 4096));
  return text.find("<svg") != std::string_view::npos;
}

std::optional<RgbaImage> SvgRasterizer::Rasterize(std::span<const uint8_t> svg, const std::string& name, float scale,
                                                  const std::filesystem::path& baseFile) {
  // Written as !(scale > 0) so that NaN is caught along with zero and negative values; infinity
  // falls to the second test. All of them draw at scale 1.
  if (!(scale > 0.f) || !std::isfinite(scale)) scale = 1.f;
  // The stream reads the caller's bytes in place, without copying or freeing them, so svg must
  // stay valid during the call.
  GPtr<GInputStream> stream(g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr));
  GPtr<GFile> base;
  if (!baseFile.empty()) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(baseFile, ec);
    base.reset(g_file_new_for_path((ec ? baseFile : absolute).c_str()));
  }
  GError* error = nullptr;
  GPtr<RsvgHandle> handle(
      rsvg_handle_new_from_stream_sync(stream.get(), base.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &error));
  if (!handle) {
    Log::Error(fmt::format("SVG '{}' cannot be read: {}", name, TakeMessage(error)));
    return std::nullopt;
  }
  // Must come before the size is read: physical units are converted with it, so a width of 1in
  // becomes 96 pixels.
  rsvg_handle_set_dpi(handle.get(), 96.0);

  const auto art = ArtSize(handle.get());
  if (!art || !std::isfinite(art->x) || !std::isfinite(art->y) || art->x <= 0 || art->y <= 0) {
    Log::Error(fmt::format("SVG '{}' has no size: give the svg element a width and height or a viewBox", name));
    return std::nullopt;
  }
  const glm::dvec2 target = *art * static_cast<double>(scale);
  // Fractional sizes round up so no drawn edge is cut off; a hair over a whole pixel is
  // float noise, not a pixel of art.
  const double widthPx = std::ceil(target.x - 1e-6), heightPx = std::ceil(target.y - 1e-6);
  // Compared as doubles, before the casts to int below, so a huge declared size cannot overflow
  // the conversion.
  if (widthPx > kMaxSide || heightPx > kMaxSide) {
    Log::Error(fmt::format("SVG '{}' is {:.0f} x {:.0f} px at scale {}, over the {} px side cap", name, target.x,
                           target.y, scale, kMaxSide));
    return std::nullopt;
  }
  // At least one pixel each way: art of a tiny fraction of a pixel would otherwise round to 0 and
  // give an empty picture.
  RgbaImage image(std::max(1, static_cast<int>(widthPx)), std::max(1, static_cast<int>(heightPx)));

  std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    Log::Error(fmt::format("SVG '{}': no {} x {} drawing surface", name, image.width, image.height));
    return std::nullopt;
  }
  {
    // The inner scope ends the drawing context before the surface's pixels are read.
    std::unique_ptr<cairo_t, CairoFree> cr(cairo_create(surface.get()));
    // The viewport keeps the fractional size so the art is not stretched to whole pixels: 10.5
    // wide at scale 3 draws 31.5 wide in a 32 pixel picture.
    const RsvgRectangle viewport{0, 0, target.x, target.y};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
      Log::Error(fmt::format("SVG '{}' cannot be drawn: {}", name, TakeMessage(error)));
      return std::nullopt;
    }
  }
  // Cairo requires a flush before its pixel memory is read directly, so that pending drawing has
  // reached it.
  cairo_surface_flush(surface.get());
  CopyUnpremultiplied(surface.get(), image);
  return image;
}

}  // namespace dino
