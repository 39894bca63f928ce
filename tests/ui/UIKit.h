#pragma once
// A world with a 640 x 360 output, a UI root (design height 720: 2 UI units per pixel) and
// a main camera of size 5 at the origin that does not see the UI layer.
#include <string>
#include <vector>

#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidgetCollider.h"
#include "support/TestWorld.h"

namespace dino::test::uikit {

// Writes "name:press", "name:release", "name:click", "name:drag" into a shared log.
class PointerRecorder : public Behaviour, public IPointerHandler {
 public:
  std::vector<std::string>* log = nullptr;
  glm::vec2 dragged{0.f};
  void OnPress(bool pressed) override { Write(pressed ? "press" : "release"); }
  void OnClick() override { Write("click"); }
  void OnDrag(glm::vec2 delta) override {
    dragged += delta;
    Write("drag");
  }

 private:
  void Write(const std::string& what) {
    if (log && (log->empty() || what != "drag" || log->back() != gameObject().name + ":drag"))
      log->push_back(gameObject().name + ":" + what);
  }
};

class UIWorld : public TestWorld {
 public:
  static constexpr int kWidth = 640, kHeight = 360;

  explicit UIWorld(int width = kWidth, int height = kHeight) : render(*GetSystem<RenderSystem>()) {
    render.SetHeadlessSize(width, height);
    GameObject* cam = CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    mainCamera = cam->AddComponent<Camera>();
    mainCamera->backgroundColor = Color::Black();
    mainCamera->cullingMask.bits = ~(1u << Layers().NameToLayer("UI"));
    GameObject* r = CreateGameObject("UI Root");
    r->transform().SetPosition({1000, 0, 0});  // away from the game world
    root = r->AddComponent<UIRoot>();
  }

  // A touchable widget (a solid texture of the colour with a collider and a recorder).
  UITexture* AddWidget(const std::string& name, glm::vec2 at, glm::vec2 size, int depth = 0,
                       GameObject* parent = nullptr, Color color = Color::White()) {
    GameObject* o = CreateGameObject(name, parent ? &parent->transform() : &root->transform());
    o->layer = root->gameObject().layer;
    o->transform().SetLocalPosition({at.x, at.y, 0});
    auto* w = o->AddComponent<UITexture>();
    w->width = size.x;
    w->height = size.y;
    w->depth = depth;
    w->color = color;
    if (RenderDevice* device = render.Device()) w->SetTexture(Texture::Solid(device->Renderer(), 4, 4, Color::White()));
    o->AddComponent<UIWidgetCollider>();
    o->AddComponent<PointerRecorder>()->log = &events;
    return w;
  }

  GameObject* AddGroup(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = CreateGameObject(name, parent ? &parent->transform() : &root->transform());
    o->layer = root->gameObject().layer;
    return o;
  }

  // Screen pixel of a point in the root's UI units (relative to the root).
  glm::vec2 ScreenOfUi(glm::vec2 ui) {
    glm::vec3 s = root->UICamera()->WorldToScreenPoint(root->transform().TransformPoint({ui.x, ui.y, 0}));
    return {s.x, s.y};
  }

  Color32 PixelAtUi(glm::vec2 ui) {
    glm::vec2 s = ScreenOfUi(ui);
    auto pixel = render.Device()->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    return pixel.value_or(Color32{});
  }

  RenderSystem& render;
  Camera* mainCamera = nullptr;
  UIRoot* root = nullptr;
  std::vector<std::string> events;
};

}  // namespace dino::test::uikit
