/*
 * Drifts the cloud at each physics step and compares its world x with the camera's. Leaving the
 * band calls Wrap, which either brings the cloud in at once or hides it and sets waiting until
 * Reshow clears it. Start has to run first: it finds the camera, fits the band to the screen and
 * draws the height that later wraps reuse.
 */
#include "objects/CloudSmartMove.h"

#include "core/App.h"
#include "core/MgrTool.h"
#include "platform/render/Camera.h"

namespace dino {

void CloudSmartMove::Describe(Fields<CloudSmartMove>& f) {
  f.Add("_MoveWidth", &CloudSmartMove::moveWidth)
      .Add("_MinSpeed", &CloudSmartMove::minSpeed)
      .Add("_MaxSpeed", &CloudSmartMove::maxSpeed);
}

void CloudSmartMove::Start() {
  spriteRenderer = GetComponent<SpriteRenderer>();
  DrawSpeed();
  Camera* camera = Camera::Main(world());
  cameraTransform = camera ? &camera->transform() : nullptr;
  heightOffset = world().random().Range(kMinHeight, kMaxHeight);
  // Scales the band by the screen's shape: 80 on a 16:9 screen becomes 80 / 1.3333 * 1.7778, about
  // 106.7.
  if (camera)
    moveWidth = moveWidth / kDesignAspect * camera->aspect();
  else
    Log::Warning("CloudSmartMove on '" + gameObject().name + "': no main camera; the cloud drifts without wrapping");
}

void CloudSmartMove::FixedUpdate() {
  if (waiting) return;
  Transform& t = transform();
  t.Translate(t.right() * (speed * world().time().fixedDeltaTime));
  const Transform* camera = cameraTransform.Get();
  if (!camera) return;
  const float half = moveWidth * 0.5f;
  const float c = camera->position().x, p = t.position().x;
  // The left side is tested too, because a camera moving right faster than the cloud leaves it
  // behind.
  if (p - c > half)
    Wrap(true);
  else if (c - p > half)
    Wrap(false);
}

float CloudSmartMove::EntryX(bool leftRight) const {
  const float c = cameraTransform ? cameraTransform->position().x : transform().position().x;
  return leftRight ? c - moveWidth * 0.5f : c + moveWidth * 0.5f;
}

void CloudSmartMove::DrawScale() {
  const float s = world().random().Range(kMinScale, kMaxScale);
  transform().SetLocalScale({s, s, s});
}

void CloudSmartMove::Wrap(bool leftRight) {
  const float y = cameraTransform ? cameraTransform->position().y : 0.f;
  transform().SetPosition({EntryX(leftRight), y + heightOffset, transform().position().z});
  DrawSpeed();
  DrawScale();
  if (world().random().Value() <= kPauseChance) return;
  waiting = true;
  if (SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetEnabled(false);
  // The cloud may be destroyed during the pause, so the delayed call holds a Ref and does nothing
  // when that comes back empty.
  Ref<CloudSmartMove> self(this);
  auto reshow = [self, leftRight] {
    if (CloudSmartMove* cloud = self.Get()) cloud->Reshow(leftRight);
  };
  // Without the tool nothing would call back and waiting would hold the cloud still and hidden, so
  // it is shown at once.
  if (MgrTool* tool = App::GetTool())
    tool->DelayCall(kPauseSeconds, reshow);
  else
    Reshow(leftRight);
}

void CloudSmartMove::Reshow(bool leftRight) {
  waiting = false;
  if (SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetEnabled(true);
  const Transform* camera = cameraTransform.Get();
  // The place is worked out again because the camera may have moved during the pause.
  transform().SetPosition({EntryX(leftRight), (camera ? camera->position().y : 0.f) + heightOffset,
                           transform().position().z});
  DrawSpeed();
  DrawScale();
}

}  // namespace dino
