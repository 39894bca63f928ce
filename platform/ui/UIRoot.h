#pragma once
// The top of a UI: keeps a fixed design height (or width) of UI units on screen whatever the
// window size, through its own camera on the root's object. That camera sees only the root's
// layer ("UI" unless the object has another one), draws over lower cameras without clearing,
// and shows one UI unit per design pixel at the design size. Children sit in UI units
// around the root's position.
#include <glm/vec2.hpp>

#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"

namespace dino {

DINO_ENUM(UIScaling, FixedHeight, FixedWidth)

class Camera;
class GameObject;
class Transform;
class World;
struct Prefab;

class UIRoot : public Behaviour {
 public:
  UIScaling scaling = UIScaling::FixedHeight;
  int manualHeight = 720;
  int manualWidth = 1024;
  float cameraDepth = 10.f;

  static void Describe(Fields<UIRoot>& f);

  // The first active root of the world, nullptr when none.
  static UIRoot* Find(World& world);
  // The root above an object, nullptr when it is not in a UI.
  static UIRoot* Of(const GameObject& object);

  void Awake() override;
  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
  // Fits the camera to the current output size.
  void Refresh();

  // UI units per screen pixel.
  float pixelAdjustment() const;
  // The whole output in UI units.
  glm::vec2 ActiveSize() const;
  Camera* UICamera() const { return camera_; }

  // A copy of the template (or of a live object) under the parent (the root when null), at
  // local position 0, no rotation, scale 1, with the parent's layer on the whole copy.
  GameObject* AddChild(const Prefab& prefab, Transform* parent = nullptr);
  GameObject* AddChild(GameObject& original, Transform* parent = nullptr);
  // The same for any parent object (UIs add to panels below the root too).
  static GameObject* AddChildTo(GameObject& parent, const Prefab& prefab);
  static GameObject* AddChildTo(GameObject& parent, GameObject& original);
  static void SetLayerRecursively(GameObject& object, int layer);

 private:
  glm::ivec2 OutputSize() const;
  Camera* camera_ = nullptr;
};

}  // namespace dino
