/*
 * Turns finger input into press, drag and click reports for the topmost object under the finger.
 * On Down, Raycast picks that object and OnFinger stores it in fingers_; until the finger ends,
 * reports go to this pressed object, wherever the finger moves. SendPress and SendDrag deliver to
 * the object's handlers first and then to the scroll view around it, while clicks go to the
 * handlers alone. current_ points at the report only while it is being delivered.
 */
#include "platform/ui/UIEventSystem.h"

#include <algorithm>
#include <climits>

#include <glm/geometric.hpp>

#include "platform/input/InputSystem.h"
#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/UIWidgetCollider.h"

namespace dino {

namespace {

// Higher wins: sorting layer, then order, then nearer (smaller) z.
struct HitKey {
  int layer = INT_MIN;
  int order = INT_MIN;
  float z = 0.f;
  // At equal layer and order, z = -1 beats z = 2. Fully equal keys beat neither way.
  bool operator>(const HitKey& o) const {
    if (layer != o.layer) return layer > o.layer;
    if (order != o.order) return order > o.order;
    return z < o.z;
  }
};

// A widget's order comes from DrawOrder, not from its sort key. Other objects use their own
// renderer, then one found in their children; with none they rank below everything that has a key,
// and only z decides among them.
HitKey KeyOf(GameObject& object) {
  if (auto* widget = object.GetComponent<UIWidget>()) {
    SortKey k = widget->Key();
    return {k.sortingLayer, widget->DrawOrder(), k.z};
  }
  Renderer* r = object.GetComponent<Renderer>();
  if (!r) r = object.GetComponentInChildren<Renderer>();
  if (r) {
    SortKey k = r->Key();
    return {k.sortingLayer, k.orderInLayer, k.z};
  }
  return {INT_MIN, INT_MIN, object.transform().position().z};
}

bool HasHandler(const GameObject& object) {
  for (auto& c : object.Components())
    if (!c->IsDestroying() && dynamic_cast<IPointerHandler*>(c.get())) return true;
  return false;
}

// Tests only the nearest panel found; edges count as inside. No panel, or a panel without a clip,
// hides nothing.
bool InsidePanelClips(const GameObject& object, glm::vec2 point) {
  UIPanel* panel = object.GetComponentInParent<UIPanel>();
  if (!panel) return true;
  std::optional<Rect> clip = panel->WorldClip();
  return !clip || (point.x >= clip->x && point.x <= clip->XMax() && point.y >= clip->y && point.y <= clip->YMax());
}

// The root's camera looks only at its own UI; other cameras only at what is in no UI.
bool InScope(const GameObject& object, const UIRoot* root) { return UIRoot::Of(object) == root; }

}  // namespace

UIEventSystem::UIEventSystem(World& world) : world_(world) {
  // Subscribing now puts the toolkit ahead of gesture listeners made later, so they can
  // ask what is under a finger in their own finger-down handlers.
  subscription_ = InstallInput(world).FingerInputs().Add([this](const FingerInput& in) { OnFinger(in); });
  // Roots are refreshed every frame and widgets hit-tested on every touch.
  world.Track<UIRoot>();
  world.Track<UIWidget>();
  world.Track<UIWidgetCollider>();
  world.Track<UIScrollView>();
}

UIEventSystem::~UIEventSystem() {
  // The subscription captures this, so it must not outlive the system. The input system is looked
  // up rather than installed, since it may already be gone.
  if (auto* input = world_.GetSystem<InputSystem>()) input->FingerInputs().Remove(subscription_);
}

UIEventSystem* UIEventSystem::Of(World& world) { return world.GetSystem<UIEventSystem>(); }

void UIEventSystem::FrameStart() {
  for (UIRoot* root : world_.FindObjectsOfType<UIRoot>()) root->Refresh();
}

// Cameras are tried from the highest depth down, and the first with any candidate ends the search,
// so sorting keys are compared only within one camera. On a miss the result carries just the
// screen point.
UIHit UIEventSystem::Raycast(glm::vec2 screen) {
  UIHit hit;
  hit.screenPoint = screen;
  std::vector<Camera*> cameras;
  if (auto* render = world_.GetSystem<RenderSystem>()) {
    cameras = render->Cameras();
  } else {
    for (Camera* c : world_.FindObjectsOfType<Camera>())
      if (c->enabled()) cameras.push_back(c);
  }
  // Stable, so cameras of equal depth keep their given order.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
  auto widgetColliders = world_.FindObjectsOfType<UIWidgetCollider>();
  auto widgets = world_.FindObjectsOfType<UIWidget>();
  auto scrollViews = world_.FindObjectsOfType<UIScrollView>();
  auto* physics = world_.GetSystem<PhysicsWorld>();
  auto* render = world_.GetSystem<RenderSystem>();
  int uiLayer = render ? render->Sorting().Order("UI") : 0;

  for (Camera* camera : cameras) {
    OrthoCamera ortho = camera->Ortho();
    Rect vp = ortho.ViewportPixels();
    if (screen.x < vp.x || screen.x > vp.XMax() || screen.y < vp.y || screen.y > vp.YMax()) continue;
    glm::vec2 point = ortho.ScreenToWorld(screen);
    // Null for a camera that is not a UI root's, which limits it to objects outside any UI.
    const UIRoot* root = camera->GetComponent<UIRoot>();
    GameObject* best = nullptr;
    HitKey bestKey;
    auto consider = [&](GameObject& object, HitKey key) {
      // Strictly greater, so on a tie the earlier candidate stays: widget colliders, then widgets,
      // scroll views and physics colliders.
      if (!best || key > bestKey) best = &object, bestKey = key;
    };
    auto eligible = [&](GameObject& object) {
      return camera->SeesLayer(object.layer) && InScope(object, root) && InsidePanelClips(object, point);
    };
    for (UIWidgetCollider* c : widgetColliders)
      if (c->enabled() && eligible(c->gameObject()) && c->ContainsWorldPoint(point))
        consider(c->gameObject(), KeyOf(c->gameObject()));
    for (UIWidget* w : widgets) {
      GameObject& object = w->gameObject();
      // A widget with its own collider is judged by that collider above. One without a handler is
      // passed over, so plain pictures do not block what lies behind them.
      if (!w->enabled() || object.GetComponent<UIWidgetCollider>() || !HasHandler(object)) continue;
      if (eligible(object) && w->ContainsWorldPoint(point)) consider(object, KeyOf(object));
    }
    for (UIScrollView* sv : scrollViews) {
      GameObject& object = sv->gameObject();
      UIPanel* panel = sv->Panel();
      std::optional<Rect> clip = panel ? panel->WorldClip() : std::nullopt;
      if (!sv->enabled() || !clip || !eligible(object) || !clip->Contains(point)) continue;
      // One below the multiple of the stride for the panel's depth, so on the UI layer the view
      // loses to anything ordered at that multiple or higher and catches touches that miss the
      // content.
      consider(object, {uiLayer, panel->depth * UIWidget::kPanelDepthStride - 1, object.transform().position().z});
    }
    // No handler is required of colliders, so one without any still covers what is behind it.
    if (physics)
      for (Collider2D* c : physics->OverlapPointAll(point, camera->cullingMask.bits))
        if (c->enabled() && eligible(c->gameObject())) consider(c->gameObject(), KeyOf(c->gameObject()));
    if (best) {
      hit.object = best;
      hit.camera = camera;
      hit.worldPoint = {point.x, point.y, best->transform().position().z};
      return hit;
    }
  }
  return hit;
}

// Null once the finger has ended, and already so during its release and click reports, because
// OnFinger drops the entry first.
GameObject* UIEventSystem::HoveredObject(int finger) const {
  auto it = fingers_.find(finger);
  return it == fingers_.end() ? nullptr : it->second.hit.Object();
}

GameObject* UIEventSystem::PressedObject(int finger) const {
  auto it = fingers_.find(finger);
  return it == fingers_.end() ? nullptr : it->second.pressed.Get();
}

template <class Fn>
void UIEventSystem::Deliver(GameObject& target, const char* hook, Fn&& fn) {
  // Empties if a handler destroys the target, which ends the loop before the component list is
  // read again.
  Ref<GameObject> keep(&target);
  // By index: handlers may add components (the list may move) or remove them.
  for (size_t i = 0; keep && i < target.Components().size(); ++i) {
    Component* c = target.Components()[i].get();
    auto* handler = dynamic_cast<IPointerHandler*>(c);
    if (!handler || c->IsDestroying()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c))
      world_.Guard(*b, hook, [&] { fn(*handler); });
    else
      fn(*handler);
  }
}

void UIEventSystem::SendPress(UIPointer& p, bool pressed) {
  GameObject* target = p.pressed.Get();
  if (!target) return;
  // Looked up before delivery, because a handler may destroy or move the target; the reference
  // then tells whether the view itself survived.
  Ref<UIScrollView> view = target->GetComponentInParent<UIScrollView>();
  Deliver(*target, "OnPress", [pressed](IPointerHandler& h) { h.OnPress(pressed); });
  if (UIScrollView* sv = view.Get()) sv->Press(pressed);
}

void UIEventSystem::SendDrag(UIPointer& p, glm::vec2 delta) {
  GameObject* target = p.pressed.Get();
  if (!target) return;
  Ref<UIScrollView> view = target->GetComponentInParent<UIScrollView>();
  Deliver(*target, "OnDrag", [delta](IPointerHandler& h) { h.OnDrag(delta); });
  if (UIScrollView* sv = view.Get()) sv->Drag(delta);
}

void UIEventSystem::SendClick(UIPointer& p) {
  if (GameObject* target = p.pressed.Get()) Deliver(*target, "OnClick", [](IPointerHandler& h) { h.OnClick(); });
}

void UIEventSystem::OnFinger(const FingerInput& in) {
  if (!enabled) return;
  // A copy for the report: handlers may start or end other fingers.
  UIPointer p;
  if (in.phase == FingerPhase::Down) {
    p.finger = in.finger;
    p.position = p.startPosition = in.position;
    p.hit = Raycast(in.position);
    p.pressed = p.hit.object;
    lastHit_ = p.hit;
    // Stored before any handler runs, so PressedObject and HoveredObject already answer for this
    // finger inside OnPress.
    fingers_[in.finger] = p;
    current_ = &p;
    SendPress(p, true);
    current_ = nullptr;
    return;
  }
  auto it = fingers_.find(in.finger);
  // No Down was recorded for this finger, for instance because the system was disabled then, so
  // its later reports are dropped.
  if (it == fingers_.end()) return;
  p = it->second;
  p.delta = in.position - p.position;
  p.position = in.position;
  // Keeps the farthest distance from the start, not the current one: a finger that moves 30 pixels
  // away and comes back still counts as 30, which rules out a click under a smaller threshold.
  p.travel = std::max(p.travel, glm::length(in.position - p.startPosition));
  p.hit = Raycast(in.position);
  lastHit_ = p.hit;
  if (in.phase == FingerPhase::Move) {
    it->second = p;
    current_ = &p;
    if (p.delta != glm::vec2(0.f)) SendDrag(p, p.delta);
    current_ = nullptr;
    return;
  }
  // Any phase other than Down and Move ends the finger. The entry goes before the reports, so a
  // handler that starts the same finger again does not lose its new entry.
  fingers_.erase(it);
  current_ = &p;
  // The last stretch of movement is sent before the release, so drag totals match where the finger
  // lifted.
  if (p.delta != glm::vec2(0.f)) SendDrag(p, p.delta);
  SendPress(p, false);
  // The press target must still exist after the release report and be the object under the lifting
  // finger. The click comes after OnPress(false).
  if (p.travel <= clickThreshold && p.pressed && p.hit.object == p.pressed) SendClick(p);
  current_ = nullptr;
}

// Calling it again returns the existing system, so input is subscribed to only once per world.
UIEventSystem& InstallUI(World& world) {
  if (auto* existing = world.GetSystem<UIEventSystem>()) return *existing;
  return world.AddSystem<UIEventSystem>(world);
}

}  // namespace dino
