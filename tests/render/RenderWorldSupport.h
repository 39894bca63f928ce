#pragma once
// A test world with its render system at 320 x 180 and a main camera of size 9 at the
// origin: 10 pixels per unit, world (0, 0) at pixel (160, 90), pixel origin bottom left.
#include <string>

#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "render/RenderTestSupport.h"
#include "support/TestWorld.h"

namespace dino::test {

inline glm::ivec2 PixelOf(glm::vec2 world) { return {160 + static_cast<int>(world.x * 10.f), 90 + static_cast<int>(world.y * 10.f)}; }

class RenderWorld : public TestWorld {
 public:
  explicit RenderWorld(WorldOptions options = DefaultOptions()) : TestWorld(std::move(options)), render(*GetSystem<RenderSystem>()) {}

  Camera* AddCamera(const std::string& name = "Main Camera", float size = 9.f, Color background = Color::Black()) {
    GameObject* o = CreateGameObject(name);
    o->tag = name == "Main Camera" ? "MainCamera" : "Untagged";
    o->transform().SetPosition({0, 0, -10});
    Camera* c = o->AddComponent<Camera>();
    c->orthographicSize = size;
    c->backgroundColor = background;
    return c;
  }

  // A square sprite of side `units` (the white unit square, tinted).
  SpriteRenderer* AddSquare(const std::string& name, glm::vec2 at, float units, Color color, int order = 0) {
    GameObject* o = CreateGameObject(name);
    o->transform().SetPosition({at.x, at.y, 0});
    o->transform().SetLocalScale({units, units, 1});
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Assets().Load<Sprite>("Textures/RenderTest/white");
    sr->color = color;
    sr->sortingOrder = order;
    return sr;
  }

  Color32 Pixel(glm::vec2 world) {
    glm::ivec2 p = PixelOf(world);
    return PixelAt(*render.Device(), p.x, p.y);
  }

  RenderSystem& render;
};

}  // namespace dino::test
