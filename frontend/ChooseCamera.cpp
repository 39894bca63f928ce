/*
 * Moves the camera's local x between minX and maxX, the positions at which the screen edges meet
 * the content's edges. SetupScroll takes the content's range, measures half the screen in world
 * units, places the camera and either starts AutoShow or reports ready at once. OnDrag moves x
 * without a limit, and Update then cuts the overshoot and eases it back frame by frame.
 * CheckResize derives the limits again when the camera's pixel size changes.
 */
#include "frontend/ChooseCamera.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/ui/UIEventListener.h"

namespace dino {

float ChooseCamera::X() const { return transform().localPosition().x; }

void ChooseCamera::SetX(float x) {
  glm::vec3 p = transform().localPosition();
  p.x = x;
  transform().SetLocalPosition(p);
}

void ChooseCamera::Start() {
  ListenToDrags();
  halfWidth = MeasureHalfWidth();
}

void ChooseCamera::ListenToDrags() {
  // Start and SetupScroll both come here, in either order; the flag keeps a drag from being
  // counted twice.
  if (listening_) return;
  listening_ = true;
  for (auto& ref : dragObjs) {
    GameObject* object = ref.Get();
    if (!object) continue;
    UIEventListener::Get(object)->onDrag.Add([self = Ref<ChooseCamera>(this)](GameObject*, glm::vec2 delta) {
      if (ChooseCamera* c = self.Get()) c->OnDrag(delta);
    });
  }
}

float ChooseCamera::MeasureHalfWidth() {
  Camera* camera = Camera::Main(world());
  if (!camera) {
    Log::Warning("ChooseCamera: no main camera to measure the screen with");
    // The recorded screen size stays too, so CheckResize measures once a camera with another size
    // appears.
    return halfWidth;
  }
  screenWidth_ = camera->pixelWidth();
  screenHeight_ = camera->pixelHeight();
  const float half = static_cast<float>(screenWidth_ / 2);
  return camera->ScreenToWorldPoint({half, 0, 0}).x - camera->ScreenToWorldPoint({0, 0, 0}).x;
}

float ChooseCamera::AnchoredX() const {
  // Turns the start position into a camera centre: with halfWidth 5, a start of 0 gives x 5 for
  // Left, -5 for right and 0 for middle.
  switch (anchor) {
    case CameraAnchor::Left:
      return startX + halfWidth;
    case CameraAnchor::right:
      return startX - halfWidth;
    case CameraAnchor::middle:
      break;
  }
  return startX;
}

void ChooseCamera::SetupScroll(float left, float right, float start, CameraAnchor startAnchor, bool autoShow,
                               ReadyCallback ready, float showEdge) {
  // The set-up may come before this component's own start: listen and measure here too.
  ListenToDrags();
  StopRoutine("AutoShow");
  autoShowing = false;
  leftEdge = left;
  rightEdge = right;
  startX = start;
  anchor = startAnchor;
  onReady = std::move(ready);
  showRightEdge = showEdge;
  halfWidth = MeasureHalfWidth();
  setUp_ = true;

  if (rightEdge - leftEdge <= 2 * halfWidth) scrollable = false;
  SetX(AnchoredX());
  if (scrollable) {
    maxX = rightEdge - halfWidth;
    minX = leftEdge + halfWidth;
  }
  if (X() < minX)
    SetX(minX);
  else if (X() > maxX)
    SetX(maxX);

  if (autoShow && scrollable && showRightEdge - startX > 2 * halfWidth) {
    StartRoutine(AutoShow(), "AutoShow", RoutineStart::ReplaceByName);
  } else if (onReady) {
    onReady(true);
  }
}

Routine ChooseCamera::AutoShow() {
  autoShowing = true;
  const double began = world().time().time;
  // Both ends lie where the camera may rest, or the rubber band would hold it short of
  // them and the pan would never end.
  const float back = std::clamp(AnchoredX(), minX, maxX);
  // With content from 0 to 30, halfWidth 5, a left start of 0 and showRightEdge 20, back is 5 and
  // turn is 15: 20 units in all, or about 3.3 seconds at kPanSpeed.
  const float turn = std::min(showRightEdge - halfWidth, maxX);
  co_await Seconds(kPanStartWait);
  bool goingRight = true;
  while (autoShowing) {
    const float step = world().time().fixedDeltaTime;
    if (goingRight) {
      SetX(X() + kPanSpeed * step);
      if (X() >= turn) goingRight = false;
    } else if (X() > back + kPanArrived) {
      SetX(X() - kPanSpeed * step);
    } else {
      StopAutoShow();
      co_return;
    }
    if (world().time().time - began >= kPanLimit) {
      Log::Warning("ChooseCamera: the show pan did not end in time; the menu is made ready");
      StopAutoShow();
      co_return;
    }
    co_await PhysicsStep();
  }
}

void ChooseCamera::StopAutoShow() {
  autoShowing = false;
  StopRoutine("AutoShow");
  if (onReady) onReady(true);
}

void ChooseCamera::OnDrag(glm::vec2 delta) {
  if (!scrollable) return;
  if (autoShowing) StopAutoShow();
  SetX(X() - delta.x * kDragStep);
}

void ChooseCamera::CheckResize() {
  Camera* camera = Camera::Main(world());
  if (!camera || (camera->pixelWidth() == screenWidth_ && camera->pixelHeight() == screenHeight_)) return;
  halfWidth = MeasureHalfWidth();
  if (!setUp_) return;
  scrollable = rightEdge - leftEdge > 2 * halfWidth;
  if (scrollable) {
    maxX = rightEdge - halfWidth;
    minX = leftEdge + halfWidth;
  } else {
    // Content from 0 to 20 with halfWidth 12 rests at 10; OnDrag and Update both leave the camera
    // alone while it is not scrollable.
    minX = maxX = (leftEdge + rightEdge) / 2;
    SetX(minX);
  }
}

void ChooseCamera::Update() {
  CheckResize();
  if (!scrollable) return;
  float x = X();
  if (x < minX - kPullPast)
    x = minX - kPullPast;
  else if (x > maxX + kPullPast)
    x = maxX + kPullPast;
  // The cap at 1 stops a frame longer than a quarter second from overshooting the edge; a frame of
  // 0.05 seconds covers a fifth of the distance.
  const float pull = std::min(1.f, kReturnRate * world().time().deltaTime);
  if (x <= minX)
    x += (minX - x) * pull;
  else if (x >= maxX)
    x += (maxX - x) * pull;
  SetX(x);
}

}  // namespace dino
