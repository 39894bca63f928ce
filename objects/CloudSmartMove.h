#pragma once
// A background cloud that keeps passing the main camera: it drifts right and, once it is
// more than half a band beyond either side of the camera, comes back in at the other side
// at its own height above the camera, with a new speed and size; about three wraps in ten
// it stays hidden for a while before it comes in.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

class CloudSmartMove : public Behaviour {
 public:
  static constexpr float kDesignAspect = 1.3333334f;  // the band is given for a 4:3 screen
  static constexpr float kPauseSeconds = 3.0f;
  static constexpr float kPauseChance = 0.7f;  // a random value above this pauses
  static constexpr float kMinHeight = -6, kMaxHeight = 11;
  static constexpr float kMinScale = 0.8f, kMaxScale = 1.2f;

  float moveWidth = 80;  // the band around the camera; widened to the screen at start
  float minSpeed = 0.1f, maxSpeed = 0.5f;
  float speed = 0;
  float heightOffset = 0;  // above the camera after a wrap
  bool waiting = false;
  Ref<Transform> cameraTransform;
  Ref<SpriteRenderer> spriteRenderer;

  static void Describe(Fields<CloudSmartMove>& f);

  void Start() override;
  void FixedUpdate() override;

 private:
  // The entry x after leaving by the right (true) or left side, from the camera's place now.
  float EntryX(bool leftRight) const;
  void Wrap(bool leftRight);
  void Reshow(bool leftRight);
  void DrawSpeed() { speed = world().random().Range(minSpeed, maxSpeed); }
  void DrawScale();
};

}  // namespace dino
