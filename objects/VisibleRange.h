#pragma once
// Keeps a scenery object switched on only while this object's renderer is in a camera's
// view. Placed as a child of the object it controls; at start it moves under the scene's
// "Visible Root" (so it stays put while the target is off) and shows its state in its name.
#include <string>

#include "platform/object/World.h"

namespace dino {

class VisibleRange : public Behaviour {
 public:
  // Set in the editor to say "control my parent"; at start it becomes the parent.
  Ref<GameObject> target;
  std::string baseName;

  static void Describe(Fields<VisibleRange>& f) { f.Add("_Target", &VisibleRange::target); }

  // The scene's shared parent of the ranges (empty until the first range starts, and
  // again once its scene is gone).
  static Transform* VisibleRoot();

  void Start() override;
  void OnBecameVisible() override { Show(true); }
  void OnBecameInvisible() override { Show(false); }

 private:
  bool RendererVisible() const;
  void Rename(bool visible);
  void Show(bool visible);
  bool started_ = false;
};

struct VisibleRangeStatics {
  Ref<Transform> visibleRoot;
};

}  // namespace dino
