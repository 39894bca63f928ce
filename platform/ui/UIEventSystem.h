#pragma once
// Turns fingers into press, drag and click reports on objects.
//
// A finger goes to the topmost touchable object under it. Cameras are asked from the
// highest depth down; the camera of a UIRoot considers only the objects of its UI, every
// other camera only objects outside any UI. Under a camera (on layers it sees, inside the
// clips of the panels above) these are touchable:
//   - objects with a UIWidgetCollider (its box),
//   - widgets whose object has a touch handler (IPointerHandler: UIEventListener or a
//     component of the game) - the widget's rectangle,
//   - the empty area of a scroll view (below its content),
//   - 2D physics colliders (trigger or not), through a point query.
// Among several, the highest sorting layer, then draw order (widgets) or sorting order
// (the object's renderer), then nearest z wins; the first camera with a hit decides.
//
// Reports: OnPress(true) on the finger's down; OnDrag(delta pixels) for each move while
// held; OnPress(false) to the pressed object on release; then OnClick when the finger
// came up over the pressed object and never travelled beyond clickThreshold pixels from
// where it went down. Scroll views above the pressed object also get its press and drag.
// Reports are raised in the input phase, so they work with the time scale at 0.
#include <map>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/object/Ref.h"
#include "platform/object/WorldSystem.h"

namespace dino {

class Camera;
class GameObject;
class World;
struct FingerInput;

struct UIHit {
  Ref<GameObject> object;
  Ref<Camera> camera;
  glm::vec2 screenPoint{0.f};
  glm::vec3 worldPoint{0.f};  // where the camera that hit sees the screen point
  GameObject* Object() const { return object.Get(); }
};

// The finger being reported, during a report.
struct UIPointer {
  int finger = 0;
  glm::vec2 position{0.f};  // screen pixels, origin bottom left
  glm::vec2 startPosition{0.f};
  glm::vec2 delta{0.f};
  float travel = 0.f;  // largest distance from the start so far
  UIHit hit;           // the object under the finger at its last down or move
  Ref<GameObject> pressed;
};

class UIEventSystem : public WorldSystem {
 public:
  explicit UIEventSystem(World& world);
  ~UIEventSystem() override;

  // Pixels a finger may travel and still click.
  float clickThreshold = 10.f;
  bool enabled = true;

  static UIEventSystem* Of(World& world);

  // The topmost touchable object at a screen point, asked now.
  UIHit Raycast(glm::vec2 screenPoint);
  GameObject* ObjectAt(glm::vec2 screenPoint) { return Raycast(screenPoint).Object(); }
  // The object under a held finger at its last down or move (nullptr when not held).
  GameObject* HoveredObject(int finger) const;
  // The object a held finger pressed.
  GameObject* PressedObject(int finger) const;
  // The last hit of any finger's down, move or up.
  const UIHit& LastHit() const { return lastHit_; }
  // The finger of the report being raised; nullptr outside reports.
  const UIPointer* CurrentPointer() const { return current_; }

  void FrameStart() override;

 private:
  void OnFinger(const FingerInput& input);
  void SendPress(UIPointer& p, bool pressed);
  void SendDrag(UIPointer& p, glm::vec2 delta);
  void SendClick(UIPointer& p);
  template <class Fn>
  void Deliver(GameObject& target, const char* hook, Fn&& fn);

  World& world_;
  std::map<int, UIPointer> fingers_;
  UIHit lastHit_;
  const UIPointer* current_ = nullptr;
  uint64_t subscription_ = 0;
};

// Adds the event system (and the input system it listens to) once.
UIEventSystem& InstallUI(World& world);

}  // namespace dino
