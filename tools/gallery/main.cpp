// dino_gallery <output.png> [resource folder...]: every car kind and the four drivers side by side, drawn headless
// through the game's own renderer, so the art can be judged at a glance (make gallery).
#include <cstdio>
#include <string>

#include "core/GameEnums.h"
#include "game/GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace {

constexpr int kColumns = 6;
constexpr float kCellWidth = 4.8f;   // units: a car is about 3.2 long, its fire jet 1.4 more
constexpr float kCellHeight = 3.2f;  // a car with its tallest parts stands about 2.4
constexpr int kPixelsPerUnit = 60;

// Places a template's copy with its centre at (x, y); false when it does not load.
bool Place(dino::World& world, const std::string& path, float x, float y) {
  auto prefab = world.Assets().Load<dino::Prefab>(path);
  if (!prefab) {
    std::fprintf(stderr, "dino_gallery: cannot load %s\n", path.c_str());
    return false;
  }
  dino::GameObject* object = world.Instantiate(*prefab);
  if (!object) return false;
  object->transform().SetPosition({x, y, 0});
  // Still life: nothing falls or rolls while the picture is taken.
  for (auto* body : object->GetComponentsInChildren<dino::Rigidbody2D>(true)) body->SetBodyType(dino::RigidbodyType2D::Static);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output.png> [resource folder...]\n", argv[0]);
    return 2;
  }
  dino::WorldOptions options;
  options.headless = true;
  for (int i = 2; i < argc; ++i) options.resourceRoots.push_back(argv[i]);  // default: the game's own
  dino::World world(options);
  dino::RegisterPlatformTypes(world);
  dino::RegisterGameTypes(world);

  const int kinds = static_cast<int>(dino::EnumNames<dino::CarType>::Get().size());
  const int carRows = (kinds + kColumns - 1) / kColumns;
  const int rows = carRows + 1;  // the drivers below the cars
  const float width = kColumns * kCellWidth, height = rows * kCellHeight;

  auto& render = *world.GetSystem<dino::RenderSystem>();
  render.SetHeadlessSize(static_cast<int>(width * kPixelsPerUnit), static_cast<int>(height * kPixelsPerUnit));
  if (!render.Device()) {
    std::fprintf(stderr, "dino_gallery: no render device\n");
    return 3;
  }
  dino::GameObject* cam = world.CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({width / 2, -height / 2, -10});
  auto* camera = cam->AddComponent<dino::Camera>();
  camera->orthographicSize = height / 2;
  camera->backgroundColor = dino::Color{0.86f, 0.93f, 0.87f, 1};

  bool ok = true;
  auto cellCentre = [](int index) {
    return std::pair{(index % kColumns + 0.5f) * kCellWidth, -(index / kColumns + 0.55f) * kCellHeight};
  };
  for (int i = 0; i < kinds; ++i) {
    auto [x, y] = cellCentre(i);
    ok &= Place(world, "Prefabs/" + std::string(dino::EnumNames<dino::CarType>::Get()[i]), x, y);
  }
  for (int d = 1; d <= 4; ++d) {
    auto [x, y] = cellCentre(carRows * kColumns + d);
    ok &= Place(world, "Prefabs/dinosaur" + std::to_string(d), x, y - 0.7f);
  }
  world.Frame(1.0f / 60.0f);
  if (!render.SaveScreenshot(argv[1])) {
    std::fprintf(stderr, "dino_gallery: cannot write %s\n", argv[1]);
    return 3;
  }
  std::printf("dino_gallery: %s\n", argv[1]);
  return ok ? 0 : 1;
}
