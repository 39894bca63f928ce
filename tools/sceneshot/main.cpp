// dino_sceneshot <output.png> <scene> [seconds] [x y size]
// dino_sceneshot <output.png> --templates [--size S] <path>... : templates side by side, 4 units apart
// Draws a shipped scene headless through the game's own renderer after it has run the
// given seconds (default 0.1), from its main camera, optionally moved to (x, y) with the
// half-height size; so scenes and art can be looked at without a window.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/assets/SceneManager.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace {

dino::Camera* ViewCamera(dino::World& world, float x, float y, float size) {
  dino::GameObject* cam = world.CreateGameObject("Sceneshot Camera");
  cam->transform().SetPosition({x, y, -10});
  auto* camera = cam->AddComponent<dino::Camera>();
  camera->orthographicSize = size;
  camera->depth = 100;  // drawn over the scene's own cameras
  camera->backgroundColor = dino::Color{0.86f, 0.9f, 0.96f, 1};
  return camera;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <output.png> <scene> [seconds] [x y size]\n"
                         "       %s <output.png> --templates [--size S] <path>...\n", argv[0], argv[0]);
    return 2;
  }
  dino::WorldOptions options;
  options.headless = true;
  dino::World world(options);
  dino::RegisterPlatformTypes(world);
  dino::RegisterGameTypes(world);
  auto& render = *world.GetSystem<dino::RenderSystem>();
  render.SetHeadlessSize(1280, 720);
  if (!render.Device()) return 3;
  const float frame = 1.0f / 60.0f;

  if (std::string(argv[2]) == "--templates") {
    // an optional "--size S" first sets the view's half-height
    int first = 3;
    float size = 0;
    if (argc > 4 && std::string(argv[3]) == "--size") {
      size = static_cast<float>(std::atof(argv[4]));
      first = 5;
    }
    const int n = argc - first;
    ViewCamera(world, (n - 1) * 2.0f, 0, size > 0 ? size : std::max(2.5f, n * 4.0f * 9 / 32));
    for (int i = 0; i < n; ++i) {
      auto prefab = world.Assets().Load<dino::Prefab>(argv[first + i]);
      if (!prefab) continue;
      dino::GameObject* o = world.Instantiate(*prefab);
      if (!o) continue;
      o->transform().SetPosition({i * 4.0f, 0, 0});
      for (auto* body : o->GetComponentsInChildren<dino::Rigidbody2D>(true)) body->SetBodyType(dino::RigidbodyType2D::Static);
    }
    world.Frame(frame);
  } else {
    world.Scenes().LoadScene(argv[2]);
    const double seconds = argc > 3 ? std::atof(argv[3]) : 0.1;
    for (int i = 0; i * frame < seconds; ++i) world.Frame(frame);
    if (argc > 6) {
      // The scene's own camera is moved there and held (its follow scripts stopped).
      dino::Camera* camera = dino::Camera::Main(world);
      if (!camera) camera = ViewCamera(world, 0, 0, 9);
      for (auto& c : camera->gameObject().Components())
        if (auto* b = dynamic_cast<dino::Behaviour*>(c.get()); b && b != camera) b->SetEnabled(false);
      camera->transform().SetPosition({static_cast<float>(std::atof(argv[4])), static_cast<float>(std::atof(argv[5])), -10});
      camera->orthographicSize = static_cast<float>(std::atof(argv[6]));
      world.Frame(frame);
    }
  }
  if (!render.SaveScreenshot(argv[1])) {
    std::fprintf(stderr, "dino_sceneshot: cannot write %s\n", argv[1]);
    return 3;
  }
  std::printf("dino_sceneshot: %s\n", argv[1]);
  return 0;
}
