/*
 * Fits a camera to the output so that the UI keeps its design height or width, and places copies
 * of objects under the UI. Awake settles the layer, then finds or adds the camera, then calls
 * Refresh, which also runs on enabling and in every LateUpdate to follow size changes. The
 * AddChild variants all end in Settle.
 */
#include "platform/ui/UIRoot.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace dino {

void UIRoot::Describe(Fields<UIRoot>& f) {
  f.Add("scaling", &UIRoot::scaling)
      .Add("manualHeight", &UIRoot::manualHeight)
      .Add("manualWidth", &UIRoot::manualWidth)
      .Add("cameraDepth", &UIRoot::cameraDepth);
}

UIRoot* UIRoot::Find(World& world) { return world.FindObjectOfType<UIRoot>(); }

UIRoot* UIRoot::Of(const GameObject& object) { return object.GetComponentInParent<UIRoot>(); }

void UIRoot::Awake() {
  GameObject& go = gameObject();
  // Layer 0 counts as not chosen; any other layer is kept. This comes before the camera is set up
  // because its culling mask is built from the layer.
  if (go.layer == 0) {
    int ui = world().Layers().NameToLayer("UI");
    if (ui >= 0) SetLayerRecursively(go, ui);
  }
  camera_ = go.GetComponent<Camera>();
  // A camera already on the object keeps its own depth, mask and clear flags; Refresh still sets
  // its orthographic size.
  if (!camera_) {
    camera_ = go.AddComponent<Camera>();
    camera_->clearFlags = CameraClearFlags::Depth;
    camera_->depth = cameraDepth;
    camera_->cullingMask.bits = 1u << go.layer;
  }
  Refresh();
}

glm::ivec2 UIRoot::OutputSize() const {
  auto* render = world().GetSystem<RenderSystem>();
  glm::ivec2 size = render ? render->OutputSize() : RenderSystem::kDefaultHeadlessSize;
  // At least 1 by 1, since pixelAdjustment divides by this size.
  return glm::max(size, glm::ivec2(1));
}

// With FixedHeight and 720 units, a 1920x1080 output gives 720 / 1080 = 0.667 units per pixel, so
// ActiveSize is 1280x720 and the camera's half height 360.
float UIRoot::pixelAdjustment() const {
  glm::ivec2 size = OutputSize();
  if (scaling == UIScaling::FixedWidth) return static_cast<float>(std::max(1, manualWidth)) / size.x;
  return static_cast<float>(std::max(1, manualHeight)) / size.y;
}

glm::vec2 UIRoot::ActiveSize() const { return glm::vec2(OutputSize()) * pixelAdjustment(); }

void UIRoot::Refresh() {
  // The root itself stays at scale 1: UI units are world units under the UI camera.
  if (camera_) camera_->orthographicSize = ActiveSize().y * 0.5f;
}

void UIRoot::SetLayerRecursively(GameObject& object, int layer) {
  object.layer = layer;
  for (Transform* child : object.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

namespace {

// Overwrites the position, rotation and scale the copy came with. A null copy is passed through,
// so callers of AddChild must expect nullptr.
GameObject* Settle(GameObject* copy, GameObject& parent) {
  if (!copy) return nullptr;
  Transform& t = copy->transform();
  t.SetLocalPosition({0.f, 0.f, 0.f});
  t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  t.SetLocalScale({1.f, 1.f, 1.f});
  UIRoot::SetLayerRecursively(*copy, parent.layer);
  return copy;
}

}  // namespace

GameObject* UIRoot::AddChildTo(GameObject& parent, const Prefab& prefab) {
  return Settle(parent.world().Instantiate(prefab, &parent.transform()), parent);
}

GameObject* UIRoot::AddChildTo(GameObject& parent, GameObject& original) {
  return Settle(parent.world().Instantiate(original, &parent.transform()), parent);
}

GameObject* UIRoot::AddChild(const Prefab& prefab, Transform* parent) {
  return AddChildTo(parent ? parent->gameObject() : gameObject(), prefab);
}

GameObject* UIRoot::AddChild(GameObject& original, Transform* parent) {
  return AddChildTo(parent ? parent->gameObject() : gameObject(), original);
}

}  // namespace dino
