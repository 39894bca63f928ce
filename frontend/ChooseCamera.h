#pragma once
// The menu camera: scrolls sideways over a row of buttons by drag, may be pulled up to two
// units past either edge and eases back, and can pan once to the right and back to show the
// child that there is more to see. Positions are the camera's local x, in world units.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

// How the start position of a set-up is read: the left screen edge, the camera centre or
// the right screen edge.
DINO_ENUM(CameraAnchor, Left, middle, right)

class ChooseCamera : public Behaviour {
 public:
  using ReadyCallback = std::function<void(bool)>;

  static constexpr float kPullPast = 2.f;       // how far past an edge a drag may pull
  static constexpr float kReturnRate = 4.f;     // fraction of the way back per second
  static constexpr float kPanSpeed = 6.f;       // units per second
  static constexpr float kPanStartWait = 0.5f;
  static constexpr float kPanLimit = 10.f;      // a pan that has not ended by then ends
  static constexpr float kPanArrived = 0.1f;
  static constexpr float kDragStep = 1.f / 60.f;  // the same scroll per pixel at any frame rate

  std::vector<Ref<GameObject>> dragObjs;
  float leftEdge = 0, rightEdge = 0;
  float minX = 0, maxX = 0;
  float startX = 0;
  float halfWidth = 0;
  bool scrollable = true;
  CameraAnchor anchor = CameraAnchor::Left;
  bool autoShowing = false;
  ReadyCallback onReady;
  float showRightEdge = 0;

  static void Describe(Fields<ChooseCamera>& f) { f.Add("dragObjs", &ChooseCamera::dragObjs); }

  void Start() override;
  void Update() override;

  void SetupScroll(float left, float right, float start, CameraAnchor startAnchor, bool autoShow,
                   ReadyCallback ready, float showEdge);
  void StopAutoShow();
  void OnDrag(glm::vec2 delta);

  float X() const;

 private:
  Routine AutoShow();
  float MeasureHalfWidth();
  float AnchoredX() const;
  void SetX(float x);
  void ListenToDrags();
  // A new output size: measure again; content that no longer fits scrolls again, content
  // that now fits is shown from its middle.
  void CheckResize();

  bool setUp_ = false;
  bool listening_ = false;
  int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace dino
