#include "platform/render/TextureLoader.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/object/Log.h"

namespace dino {

namespace {

// Art files are small; anything past this is a mistake or an attack through a bundle.
constexpr size_t kMaxFileBytes = 32u << 20;

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, bool quiet) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (!quiet) Log::Error(fmt::format("TextureLoader: cannot open '{}'", path));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() > kMaxFileBytes) {
    Log::Error(fmt::format("TextureLoader: '{}' is too large ({} bytes)", path, bytes.size()));
    return std::nullopt;
  }
  return bytes;
}

std::optional<glm::vec2> ReadVec2(const nlohmann::json& j) {
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
    return glm::vec2{j[0].get<float>(), j[1].get<float>()};
  if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number())
    return glm::vec2{j["x"].get<float>(), j["y"].get<float>()};
  return std::nullopt;
}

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

}  // namespace

std::optional<SpriteMeta> TextureLoader::ParseMeta(std::string_view text, const std::string& name) {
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
      Log::Error(fmt::format("TextureLoader: meta of '{}': unknown field '{}'", name, key));
      return std::nullopt;
    }
  }
  return meta;
}

SDL_Surface* TextureLoader::Decode(std::span<const uint8_t> bytes, const std::string& name, float* scale) {
  *scale = 1.f;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = nullptr;
  if (IMG_isPNG(rw)) {
    surface = IMG_LoadPNG_RW(rw);
  } else if (IMG_isSVG(rw)) {
    surface = IMG_LoadSizedSVG_RW(rw, 0, 0);  // the art's own size
    if (surface && svgScale_ != 1.f) {
      int w = static_cast<int>(std::lround(surface->w * svgScale_));
      int h = static_cast<int>(std::lround(surface->h * svgScale_));
      SDL_FreeSurface(surface);
      SDL_RWseek(rw, 0, RW_SEEK_SET);
      surface = IMG_LoadSizedSVG_RW(rw, w, h);
      *scale = svgScale_;
    }
  } else {
    SDL_RWclose(rw);
    Log::Error(fmt::format("TextureLoader: '{}' is neither PNG nor SVG", name));
    return nullptr;
  }
  SDL_RWclose(rw);
  if (!surface) Log::Error(fmt::format("TextureLoader: cannot decode '{}': {}", name, IMG_GetError()));
  return surface;
}

std::shared_ptr<Texture> TextureLoader::LoadTextureFromMemory(std::span<const uint8_t> bytes, const std::string& name) {
  float scale = 1.f;
  SDL_Surface* surface = Decode(bytes, name, &scale);
  if (!surface) return nullptr;
  auto texture = Texture::FromSurface(renderer_, surface, name);
  SDL_FreeSurface(surface);
  return texture;
}

std::shared_ptr<Texture> TextureLoader::LoadTexture(const std::string& path) {
  auto bytes = ReadFile(path, false);
  return bytes ? LoadTextureFromMemory(*bytes, path) : nullptr;
}

std::shared_ptr<Texture> TextureLoader::TextureFromSurface(SDL_Surface* surface, const std::string& name) {
  return Texture::FromSurface(renderer_, surface, name);
}

std::optional<Sprite> TextureLoader::MakeSprite(std::shared_ptr<Texture> texture, float scale, const SpriteMeta& meta,
                                                const std::string& name) {
  Sprite sprite;
  sprite.pivot = meta.pivot;
  sprite.pixelsPerUnit = meta.pixelsPerUnit * scale;
  sprite.rect = {0, 0, texture->Width(), texture->Height()};
  if (meta.rect) {
    SDL_Rect r{static_cast<int>(std::lround(meta.rect->x * scale)), static_cast<int>(std::lround(meta.rect->y * scale)),
               static_cast<int>(std::lround(meta.rect->w * scale)), static_cast<int>(std::lround(meta.rect->h * scale))};
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&r, &sprite.rect, &inside) || inside.w != r.w || inside.h != r.h) {
      Log::Error(fmt::format("TextureLoader: rect of '{}' lies outside the {}x{} picture", name,
                             std::lround(texture->Width() / scale), std::lround(texture->Height() / scale)));
      return std::nullopt;
    }
    sprite.rect = r;
  }
  sprite.texture = std::move(texture);
  return sprite;
}

std::optional<Sprite> TextureLoader::LoadSpriteFromMemory(std::span<const uint8_t> bytes, const std::string& name,
                                                          std::string_view metaJson) {
  SpriteMeta meta;
  if (!metaJson.empty()) {
    auto parsed = ParseMeta(metaJson, name);
    if (!parsed) return std::nullopt;
    meta = *parsed;
  }
  float scale = 1.f;
  SDL_Surface* surface = Decode(bytes, name, &scale);
  if (!surface) return std::nullopt;
  auto texture = Texture::FromSurface(renderer_, surface, name);
  SDL_FreeSurface(surface);
  if (!texture) return std::nullopt;
  return MakeSprite(std::move(texture), scale, meta, name);
}

std::optional<Sprite> TextureLoader::LoadSprite(const std::string& path) {
  auto bytes = ReadFile(path, false);
  if (!bytes) return std::nullopt;
  std::string metaText;
  if (auto meta = ReadFile(path + ".meta.json", true)) metaText.assign(meta->begin(), meta->end());
  return LoadSpriteFromMemory(*bytes, path, metaText);
}

}  // namespace dino
