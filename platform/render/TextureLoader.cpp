/*
 * Turns files or bytes into textures, and textures into sprites. MakeTexture picks the decoder
 * from the content; LoadSprite and LoadSpriteFromMemory add a meta record to its result in
 * MakeSprite. Atlas pages loaded through LoadPage or LoadPackedSprite are looked up first in
 * pages_, which holds textures weakly, so a page stays shared exactly as long as somebody uses it.
 * LoadPage either starts decoding on the workers or defers it to the first draw, while
 * LoadPackedSprite decodes before it returns.
 */
#include "platform/render/TextureLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/assets/FileBytes.h"
#include "platform/object/Log.h"
#include "platform/render/AtlasPage.h"
#include "platform/render/SvgRasterizer.h"

namespace dino {

namespace {

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, bool quiet) {
  std::string error;
  auto bytes = ReadFileBytes(path, TextureLoader::kMaxFileBytes, &error);
  if (!bytes && !quiet) Log::Error("TextureLoader: " + error);
  return bytes;
}

// "<name>.meta.json", else "<name>.svg.meta.json" (the packer refuses art with both).
std::string ReadSidecar(const std::string& path) {
  std::error_code ec;
  // For "art/a.svg" this tries "art/a.meta.json" and then "art/a.svg.meta.json". An empty result
  // makes SpriteFromBytes use the default meta.
  std::string meta = std::filesystem::path(path).replace_extension(".meta.json").string();
  if (!std::filesystem::is_regular_file(meta, ec)) {
    meta = path + ".meta.json";
    if (!std::filesystem::is_regular_file(meta, ec)) return {};
  }
  auto bytes = ReadFile(meta, false);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Accepts [x, y] or {"x": .., "y": ..}; any other shape or a value that is not a number gives
// nullopt, and the caller logs it.
std::optional<glm::vec2> ReadVec2(const nlohmann::json& j) {
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
    return glm::vec2{j[0].get<float>(), j[1].get<float>()};
  if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number())
    return glm::vec2{j["x"].get<float>(), j["y"].get<float>()};
  return std::nullopt;
}

// Accepts [x, y, w, h] or an object, whose size keys are "width" and "height". Fractions are cut
// off by the conversion to int, so 2.7 becomes 2. Signs and bounds are left to the callers.
std::optional<SDL_Rect> ReadRect(const nlohmann::json& j) {
  auto num = [](const nlohmann::json& v) { return v.is_number() ? std::optional<int>(v.get<int>()) : std::nullopt; };
  std::optional<int> x, y, w, h;
  if (j.is_array() && j.size() == 4) {
    x = num(j[0]), y = num(j[1]), w = num(j[2]), h = num(j[3]);
  } else if (j.is_object()) {
    auto field = [&](const char* key) { return j.contains(key) ? num(j[key]) : std::nullopt; };
    x = field("x"), y = field("y"), w = field("width"), h = field("height");
  }
  if (!x || !y || !w || !h) return std::nullopt;
  return SDL_Rect{*x, *y, *w, *h};
}

bool IsPng(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The size test comes first, so std::equal does not read past the end of a short input.
  return bytes.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

}  // namespace

std::optional<SpriteMeta> TextureLoader::ParseMeta(std::string_view text, const std::string& name) {
  // With exceptions off, a syntax error gives a discarded value, which is tested next. Comments in
  // the JSON are allowed.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error(fmt::format("TextureLoader: meta of '{}' is not a JSON object", name));
    return std::nullopt;
  }
  SpriteMeta meta;
  for (auto& [key, value] : j.items()) {
    if (key == "pivot") {
      auto pivot = ReadVec2(value);
      if (!pivot) {
        Log::Error(fmt::format("TextureLoader: meta of '{}': pivot must be [x, y]", name));
        return std::nullopt;
      }
      meta.pivot = *pivot;
    } else if (key == "pixelsPerUnit") {
      if (!value.is_number() || value.get<float>() <= 0.f) {
        Log::Error(fmt::format("TextureLoader: meta of '{}': pixelsPerUnit must be a positive number", name));
        return std::nullopt;
      }
      meta.pixelsPerUnit = value.get<float>();
    } else if (key == "rect") {
      meta.rect = ReadRect(value);
      if (!meta.rect || meta.rect->w <= 0 || meta.rect->h <= 0) {
        Log::Error(fmt::format("TextureLoader: meta of '{}': rect must be [x, y, w, h] with a positive size", name));
        return std::nullopt;
      }
    } else {
      // An unknown key rejects the whole record, so a misspelt field shows up as an error instead
      // of silently leaving its default.
      Log::Error(fmt::format("TextureLoader: meta of '{}': unknown field '{}'", name, key));
      return std::nullopt;
    }
  }
  return meta;
}

std::shared_ptr<Texture> TextureLoader::MakeTexture(std::span<const uint8_t> bytes, const std::string& name,
                                                    const std::string& baseFile, float* scale) {
  *scale = 1.f;
  // Pages and PNGs leave the scale at 1, because their pixels are used at the size they were
  // stored; only the SVG branch below changes it.
  if (AtlasPage::IsPage(bytes)) return DecodePage(bytes, name);
  if (IsPng(bytes)) {
    // SDL reads from the caller's bytes without copying them, so they have to stay valid until the
    // decode is done. IMG_LoadPNG_RW leaves the stream open, hence the close on both outcomes.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
      Log::Error(fmt::format("TextureLoader: cannot decode '{}': {}", name, IMG_GetError()));
      return nullptr;
    }
    auto texture = Texture::FromSurface(renderer_, surface, name);
    SDL_FreeSurface(surface);
    return texture;
  }
  if (!SvgRasterizer::LooksLikeSvg(bytes)) {
    Log::Error(fmt::format("TextureLoader: '{}' is neither PNG nor SVG (nor an atlas page)", name));
    return nullptr;
  }
  auto image = SvgRasterizer::Rasterize(bytes, name, svgScale_, baseFile);
  if (!image) return nullptr;
  *scale = svgScale_;
  // The pixels are uploaded before this returns, so image may go out of scope afterwards.
  return Texture::FromRgba(renderer_, image->width, image->height, image->pixels.data(),
                           static_cast<int>(image->Pitch()), name);
}

std::shared_ptr<Texture> TextureLoader::DecodePage(std::span<const uint8_t> bytes, const std::string& name) {
  const auto header = AtlasPage::ReadHeader(bytes, name);
  if (!header) return nullptr;
  // FromFill calls the lambda before it returns, so capturing the bytes, header and name by
  // reference is enough. A failed decode comes back as nullptr.
  return Texture::FromFill(renderer_, header->width, header->height, name,
                           [&](uint8_t* pixels) { return AtlasPage::DecodeInto(bytes, *header, pixels, name, &workers_); });
}

std::shared_ptr<Texture> TextureLoader::LoadTextureFromMemory(std::span<const uint8_t> bytes, const std::string& name) {
  float scale = 1.f;
  // The empty base file leaves an SVG no folder to resolve references against; the scale is not
  // needed for a bare texture.
  return MakeTexture(bytes, name, {}, &scale);
}

std::shared_ptr<Texture> TextureLoader::LoadTexture(const std::string& path) {
  auto bytes = ReadFile(path, false);
  float scale = 1.f;
  return bytes ? MakeTexture(*bytes, path, path, &scale) : nullptr;
}

std::shared_ptr<Texture> TextureLoader::TextureFromSurface(SDL_Surface* surface, const std::string& name) {
  return Texture::FromSurface(renderer_, surface, name);
}

// Returns an entry only while its texture is alive, and drops a dead one on the way. The pointer
// leads into pages_, so use it before anything erases or replaces that entry.
TextureLoader::CachedPage* TextureLoader::FindPage(const std::string& key) {
  auto it = pages_.find(key);
  if (it == pages_.end()) return nullptr;
  if (it->second.texture.expired()) {
    pages_.erase(it);
    return nullptr;
  }
  return &it->second;
}

void TextureLoader::RememberPage(const std::string& key, CachedPage page) {
  // Forget pages nobody holds any more before the table grows.
  if (pages_.size() >= 64) std::erase_if(pages_, [](const auto& entry) { return entry.second.texture.expired(); });
  // Replaces an existing entry, which LoadPackedSprite relies on when a live page was stored
  // without an index.
  pages_.insert_or_assign(key, std::move(page));
}

std::shared_ptr<Texture> TextureLoader::LoadPage(const std::string& file, bool decodeNow) {
  // The key is the file alone, so decodeNow has no effect on a page that is already held: one that
  // was deferred stays deferred until drawn.
  if (CachedPage* cached = FindPage(file)) return cached->texture.lock();
  std::shared_ptr<Texture> texture = decodeNow ? StartPage(file) : DeferPage(file);
  // Failures are not remembered, so the next call tries the file again.
  if (texture) RememberPage(file, {texture, nullptr});
  return texture;
}

std::shared_ptr<Texture> TextureLoader::StartPage(const std::string& file) {
  std::string error;
  auto opened = OpenedFile::Open(file, kMaxFileBytes, &error);
  if (!opened) {
    Log::Error("TextureLoader: " + error);
    return nullptr;
  }
  // Only the start of the file is read here. A file shorter than kMaxHeaderBytes is read whole, so
  // ReadAt is not asked for bytes beyond the end.
  std::vector<uint8_t> head(std::min<uint64_t>(opened->Size(), AtlasPage::kMaxHeaderBytes));
  if (!opened->ReadAt(0, head.data(), head.size())) {
    Log::Error(fmt::format("TextureLoader: cannot read '{}'", file));
    return nullptr;
  }
  // The full file size goes along because head may hold just a part of the page.
  auto header = AtlasPage::ReadHeader(head, opened->Size(), file);
  if (!header) return nullptr;
  // The bands are read and decoded on the workers while the caller loads the rest of the
  // scene; the texture waits for them when it is first drawn.
  return Texture::FromBackgroundFill(
      renderer_, header->width, header->height, file,
      [&](uint8_t* pixels) { return AtlasPage::StartDecodeFile(opened, *header, pixels, file, workers_); }, pool_);
}

std::shared_ptr<Texture> TextureLoader::DeferPage(const std::string& file) {
  auto bytes = ReadFile(file, false);
  if (!bytes) return nullptr;
  auto header = AtlasPage::ReadHeader(*bytes, file);
  if (!header) return nullptr;
  // std::function needs a copyable closure, and sharing the bytes keeps such copies cheap. They
  // are released once Make() has run the closure, or with the texture if it is never drawn.
  auto packed = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
  return Texture::Deferred(header->width, header->height, file,
                           [loader = weak_from_this(), packed, file]() -> std::shared_ptr<Texture> {
                             if (auto live = loader.lock()) return live->DecodePage(*packed, file);
                             Log::Warning(fmt::format("TextureLoader: page '{}' outlived its device", file));
                             return nullptr;
                           });
}

std::optional<Sprite> TextureLoader::SpriteOnPage(std::shared_ptr<Texture> page, const AtlasEntry& entry,
                                                  const std::string& name) {
  if (!page) return std::nullopt;
  const SDL_Rect& r = entry.rect;
  // Written as a subtraction so that a huge x or y from an index cannot overflow: on a page 256
  // wide, a sprite 64 wide may start at 192 at most.
  if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x > page->Width() - r.w || r.y > page->Height() - r.h) {
    Log::Error(fmt::format("TextureLoader: sprite '{}' lies outside its {}x{} page '{}'", name, page->Width(),
                           page->Height(), page->Name()));
    return std::nullopt;
  }
  Sprite sprite;
  sprite.rect = r;
  sprite.pivot = entry.pivot;
  sprite.pixelsPerUnit = entry.pixelsPerUnit;
  sprite.texture = std::move(page);
  return sprite;
}

std::optional<Sprite> TextureLoader::LoadPackedSprite(std::span<const uint8_t> page, std::string_view indexText,
                                                      const std::string& sprite, const std::string& key) {
  std::shared_ptr<Texture> texture;
  std::shared_ptr<const AtlasIndex> index;
  if (CachedPage* cached = FindPage(key)) {
    // Both values are copied out of the cache entry, so the strong texture pointer keeps the page
    // alive and RememberPage may replace the entry.
    texture = cached->texture.lock();
    index = cached->index;
  }
  // A page stored by LoadPage has no index, so having the texture alone is not enough; index and
  // pixels are then both made anew.
  if (!texture || !index) {
    // The index is parsed first, so a bad one fails before any pixels are decoded.
    auto parsed = AtlasIndex::Parse(indexText, key);
    if (!parsed) return std::nullopt;
    index = std::make_shared<const AtlasIndex>(std::move(*parsed));
    texture = DecodePage(page, key);
    if (!texture) return std::nullopt;
    RememberPage(key, {texture, index});
  }
  const AtlasEntry* entry = index->Find(sprite);
  // The page is cached by now, but weakly: if nobody else holds its texture, it goes when this
  // returns.
  if (!entry) {
    Log::Error(fmt::format("TextureLoader: page '{}' holds no sprite '{}'", key, sprite));
    return std::nullopt;
  }
  return SpriteOnPage(std::move(texture), *entry, sprite);
}

// The texture must not be null; SpriteFromBytes checks that before calling.
std::optional<Sprite> TextureLoader::MakeSprite(std::shared_ptr<Texture> texture, float scale, const SpriteMeta& meta,
                                                const std::string& name) {
  Sprite sprite;
  sprite.pivot = meta.pivot;
  // Scaling this with the pixels keeps the size in units: art 100 pixels wide at 100 per unit and
  // scale 2 becomes 200 pixels at 200 per unit, still one unit.
  sprite.pixelsPerUnit = meta.pixelsPerUnit * scale;
  sprite.rect = {0, 0, texture->Width(), texture->Height()};
  if (meta.rect) {
    // The rect is given in art pixels and has to follow the rasterised size: [10, 20, 30, 40] at
    // scale 1.5 becomes [15, 30, 45, 60].
    SDL_Rect r{static_cast<int>(std::lround(meta.rect->x * scale)), static_cast<int>(std::lround(meta.rect->y * scale)),
               static_cast<int>(std::lround(meta.rect->w * scale)), static_cast<int>(std::lround(meta.rect->h * scale))};
    SDL_Rect inside{};
    // The rect lies fully inside only if clipping it to the picture leaves its size unchanged. One
    // that rounds to zero width or height fails as well, since SDL reports no intersection for
    // empty rects.
    if (!SDL_IntersectRect(&r, &sprite.rect, &inside) || inside.w != r.w || inside.h != r.h) {
      // Dividing by the scale reports the picture's size in art pixels, the unit the rect was
      // written in.
      Log::Error(fmt::format("TextureLoader: rect of '{}' lies outside the {}x{} picture", name,
                             std::lround(texture->Width() / scale), std::lround(texture->Height() / scale)));
      return std::nullopt;
    }
    sprite.rect = r;
  }
  // Moved last, because the size checks and the message above still read the texture.
  sprite.texture = std::move(texture);
  return sprite;
}

std::optional<Sprite> TextureLoader::SpriteFromBytes(std::span<const uint8_t> bytes, const std::string& name,
                                                     std::string_view metaJson, const std::string& baseFile) {
  SpriteMeta meta;
  // The meta is checked before the picture is decoded, so a bad record costs no decoding and no
  // upload.
  if (!metaJson.empty()) {
    auto parsed = ParseMeta(metaJson, name);
    if (!parsed) return std::nullopt;
    meta = *parsed;
  }
  float scale = 1.f;
  auto texture = MakeTexture(bytes, name, baseFile, &scale);
  if (!texture) return std::nullopt;
  return MakeSprite(std::move(texture), scale, meta, name);
}

std::optional<Sprite> TextureLoader::LoadSpriteFromMemory(std::span<const uint8_t> bytes, const std::string& name,
                                                          std::string_view metaJson) {
  return SpriteFromBytes(bytes, name, metaJson, {});
}

std::optional<Sprite> TextureLoader::LoadSprite(const std::string& path) {
  auto bytes = ReadFile(path, false);
  if (!bytes) return std::nullopt;
  // The path serves both as the name in messages and as the base for an SVG's references.
  return SpriteFromBytes(*bytes, path, ReadSidecar(path), path);
}

}  // namespace dino
