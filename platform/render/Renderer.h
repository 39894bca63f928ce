#pragma once
// Base of everything the cameras draw. A renderer is drawn by each camera that sees its
// object's layer and whose view its world bounds touch; it sorts by sorting layer, then
// sortingOrder, then depth (farther z first). Subclasses fill Bounds and Submit.
//
// Visibility: after each render pass the system compares what every camera sees with the
// last pass and calls OnBecameVisible / OnBecameInvisible on the object's Behaviours (also
// disabled ones, like a message). A renderer starts invisible, so one on screen at its
// first pass becomes visible then. Disabling it or its object makes it invisible.
#include <string>

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"
#include "platform/render/DrawList.h"
#include "platform/render/Rect.h"

namespace dino {

class Camera;
class RenderSystem;

class Renderer : public Behaviour {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  static void Describe(Fields<Renderer>& f);

  // World-space rectangle this renderer covers; nullopt when it draws nothing now.
  virtual std::optional<Rect> Bounds() const = 0;
  // Adds this renderer's items to the list for the camera (the list is in its world space).
  virtual void Submit(DrawList& list, const Camera& camera) = 0;
  // Drops textures before the render system goes (world teardown).
  virtual void ReleaseGraphics() {}

  bool isVisible() const { return visible_; }

  // The sort key for this renderer at its object's z.
  SortKey Key() const;
  // The render system of the world, if any.
  RenderSystem* System() const;

 private:
  bool visible_ = false;
  uint64_t seenInPass_ = 0;  // the last visibility pass that found it in view
  friend class RenderSystem;
};

}  // namespace dino
