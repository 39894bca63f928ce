/*
 * Switches the parent object on and off as this object's renderer enters and leaves view. Start
 * turns target from a marker into that parent, moves this object under the shared root and
 * switches off a target that is out of view. Show then follows the renderer's callbacks.
 */
#include "objects/VisibleRange.h"

#include "objects/VisibleEvent.h"
#include "platform/render/Renderer.h"

namespace dino {

Transform* VisibleRange::VisibleRoot() {
  World* w = World::Current();
  return w ? w->Statics<VisibleRangeStatics>().visibleRoot.Get() : nullptr;
}

void VisibleRange::Start() {
  baseName = gameObject().name;
  auto& root = world().Statics<VisibleRangeStatics>().visibleRoot;
  // A root already being destroyed would take this range along, so it is replaced like a missing
  // one.
  if (!root || root->gameObject().IsDestroying()) root = &world().CreateGameObject("Visible Root")->transform();
  if (target) {
    Transform* parent = transform().parent();
    if (!parent) {
      Log::Error("VisibleRange on '" + baseName + "' has a target but no parent to control; it only shows its state");
      target.Reset();
    } else {
      target = &parent->gameObject();
    }
  }
  // Has to follow the parent lookup: from here on parent() is the shared root.
  transform().SetParent(root.Get(), true);
  if (!GetComponent<Renderer>()) Log::Warning("VisibleRange on '" + baseName + "' has no renderer; it never shows");
  bool visible = RendererVisible();
  if (!visible && target) target->SetActive(false);
  Rename(visible);
  started_ = true;
}

bool VisibleRange::RendererVisible() const {
  Renderer* r = GetComponent<Renderer>();
  return r && r->isVisible();
}

void VisibleRange::Rename(bool visible) {
  gameObject().name = (visible ? "( 0 0 )   " : "( -  - )   ") + baseName;
}

void VisibleRange::Show(bool visible) {
  // Before Start the target is still the editor's marker; Start reads the state itself.
  if (!started_ || VisibleEvent::IsReleasing(gameObject())) return;
  if (target && !target->IsDestroying()) target->SetActive(visible);
  Rename(RendererVisible());
}

}  // namespace dino
