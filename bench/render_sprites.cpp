// 500 rotated, tinted sprites for 300 frames offscreen at 1280 x 720: through DrawList and
// RenderDevice, and through a plain SDL_RenderCopyEx loop over the same textures and places.
// The last line printed is the time ratio platform / plain.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/DrawList.h"
#include "platform/render/OrthoCamera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 500;
constexpr int kFrames = 300;
constexpr int kTextures = 4;

// One sprite of the scene, drawn by both benchmarks from the same record so that they cover the
// same pixels.
struct Placed {
  int texture;
  glm::vec2 position;  // world units
  float rotation;      // degrees, counter-clockwise
  dino::Color tint;
};

// A round blob with soft edges, like a wheel or a prop at art scale.
SDL_Surface* Blob(int size, uint8_t r, uint8_t g, uint8_t b) {
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the px[0] to px[3]
  // writes depend on. The caller frees the surface.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  float half = size / 2.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance of the pixel's centre from the middle: 0 in the centre, 1 at the rim, above 1 in
      // the corners.
      float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
      // Rows are pitch bytes apart, which may be more than size * 4.
      auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      px[0] = r, px[1] = g, px[2] = b;
      // Opaque up to d = 0.875, then fading over the outer eighth: d = 0.95 gives 0.4, an alpha of
      // about 102. Corners clamp to 0.
      px[3] = static_cast<uint8_t>(std::clamp((1.f - d) * 8.f, 0.f, 1.f) * 255.f);
    }
  return s;
}

struct Scene {
  // Declared first so that it is destroyed last, after the sprites whose textures were made with
  // its renderer.
  std::unique_ptr<dino::RenderDevice> device;
  std::vector<dino::Sprite> sprites;
  std::vector<Placed> placed;
  dino::OrthoCamera camera;

  Scene() {
    device = dino::RenderDevice::CreateHeadless(kWidth, kHeight);
    const uint8_t colours[kTextures][3] = {{220, 60, 60}, {60, 200, 90}, {70, 90, 230}, {240, 200, 40}};
    for (int i = 0; i < kTextures; ++i) {
      // Blobs of 48, 64, 80 and 96 pixels.
      SDL_Surface* s = Blob(48 + 16 * i, colours[i][0], colours[i][1], colours[i][2]);
      dino::Sprite sprite;
      sprite.texture = dino::Texture::FromSurface(device->Renderer(), s, "blob");
      // The size must be read before the surface is freed on the next line.
      sprite.rect = {0, 0, s->w, s->h};
      SDL_FreeSurface(s);
      sprites.push_back(sprite);
    }
    // With 9 as the half height, 720 pixels show 18 units, so 40 pixels make one unit and the
    // width shows 32. Sprite centres are drawn from that same area.
    camera.orthographicSize = 9.f;  // the match camera
    camera.SetScreenSize(kWidth, kHeight);
    // The fixed seed gives the same scene on each run with the same standard library.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-16.f, 16.f), y(-9.f, 9.f), angle(0.f, 360.f), shade(0.6f, 1.f);
    // Every fifth sprite stays unrotated, 100 of the 500. Braces evaluate left to right, so the
    // order of the random draws is fixed.
    for (int i = 0; i < kSprites; ++i)
      placed.push_back({static_cast<int>(random() % kTextures), {x(random), y(random)}, i % 5 == 0 ? 0.f : angle(random),
                        dino::Color{shade(random), shade(random), shade(random), 1.f}});
  }
};

Scene& SharedScene() {
  static Scene scene;  // built once, outside the timed loops
  return scene;
}

// One iteration is 300 whole frames, including filling the list, not just drawing it.
void BM_PlatformDrawList(benchmark::State& state) {
  Scene& scene = SharedScene();
  dino::DrawList list;
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      scene.device->Clear(dino::Color::Black());
      list.BeginCamera(scene.camera);
      for (int i = 0; i < kSprites; ++i) {
        const Placed& p = scene.placed[i];
        dino::Placement placement;
        placement.position = p.position;
        placement.rotation = p.rotation;
        placement.color = p.tint;
        list.AddSprite({0, 0, 0}, scene.sprites[p.texture], placement);
      }
      list.Draw(scene.device->Renderer());
      list.Clear();
      scene.device->Present();
    }
  }
  state.counters["frames"] = kFrames;
}

void BM_PlainSdl(benchmark::State& state) {
  Scene& scene = SharedScene();
  SDL_Renderer* renderer = scene.device->Renderer();
  // The camera does not change, so the scale is worked out once.
  float ppu = scene.camera.PixelsPerUnit();
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      for (int i = 0; i < kSprites; ++i) {
        const Placed& p = scene.placed[i];
        const dino::Sprite& sprite = scene.sprites[p.texture];
        glm::vec2 centre = scene.camera.WorldToScreen(p.position);
        glm::vec2 size = sprite.WorldSize() * ppu;
        // WorldToScreen counts y from the bottom and SDL from the top: a centre at 500 with height
        // 60 gives a top edge of 720 - 500 - 30 = 190.
        SDL_FRect dst{centre.x - size.x / 2, kHeight - centre.y - size.y / 2, size.x, size.y};
        SDL_Color c = dino::ToSDL(p.tint);
        SDL_Texture* texture = sprite.texture->Handle();
        // Colour and alpha mods belong to the texture, and 500 sprites share four textures, so
        // both are set before each copy.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // SDL turns clockwise, hence the minus sign. The null centre means rotation about the
        // middle of dst.
        SDL_RenderCopyExF(renderer, texture, &sprite.rect, &dst, -p.rotation, nullptr, SDL_FLIP_NONE);
      }
      SDL_RenderPresent(renderer);
    }
  }
  // The textures are shared through SharedScene, so the last tints must not leak into a later
  // user.
  for (auto& sprite : scene.sprites) {
    SDL_SetTextureColorMod(sprite.texture->Handle(), 255, 255, 255);
    SDL_SetTextureAlphaMod(sprite.texture->Handle(), 255);
  }
  state.counters["frames"] = kFrames;
}

BENCHMARK(BM_PlatformDrawList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainSdl)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  dino::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double platform = 0, plain = 0;
  for (auto& [name, time] : reporter.times) {
    // The reported names carry a suffix for the fixed iteration count, so only the start is
    // compared.
    if (name.starts_with("BM_PlatformDrawList")) platform = time;
    if (name.starts_with("BM_PlainSdl")) plain = time;
  }
  // No ratio is printed if a filter left out either benchmark.
  if (platform > 0 && plain > 0) std::printf("ratio platform / plain: %.3f\n", platform / plain);
  benchmark::Shutdown();
  return 0;
}
